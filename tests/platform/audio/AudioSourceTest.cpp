/*
 * Tests the audio source component together with the audio system and the stored volume settings.
 * A source counts as playing by the time the engine's frames have added up since play(), so tests
 * step engine.frame() and compare the total with the clip length, while the mixer shows which
 * voices exist and at what level. Settings reach the mixer only when a frame runs, so a test must
 * step one after changing them. The last test runs the same path on a machine without a sound
 * driver.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/audio/AudioSettings.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/AudioTypes.h"
#include "platform/core/Engine.h"
#include "platform/services/Settings.h"

using namespace sy;

namespace {

// At 1000 Hz a length in seconds turns straight into samples: 0.25 s gives 250.
AssetRef<AudioClip> clipOfLength(float seconds) {
    auto c = std::make_shared<AudioClip>();
    c->sampleRate = 1000;
    c->samples.assign(size_t(seconds * 1000), 0.25f);
    return {"test", c};
}

struct AudioSourceTest : ::testing::Test {
    Engine engine;
    AudioSystem audio{AudioBackend::Silent};
    void SetUp() override {
        registerAudioTypes();
        engine.addSystem(audio);
    }
    // The settings are shared by the whole process, not owned by the fixture, so a changed volume
    // or mute would carry over into the next test.
    void TearDown() override {
        setEffectsVolume(1);
        setMusicVolume(1);
        setAudioMuted(false);
    }
    AudioSource& makeSource(float seconds) {
        auto& s = engine.createObject("speaker").add<AudioSource>();
        s.clip = clipOfLength(seconds);
        return s;
    }
};

TEST_F(AudioSourceTest, IsPlayingForTheClipLengthOnTheEngineClock) {
    AudioSource& s = makeSource(0.25f);
    EXPECT_FALSE(s.isPlaying());
    s.play();
    EXPECT_TRUE(s.isPlaying());
    engine.frame(0.1f);
    engine.frame(0.1f);
    EXPECT_TRUE(s.isPlaying());  // 0.2 s in
    engine.frame(0.1f);
    EXPECT_FALSE(s.isPlaying());  // 0.3 s in

    // A paused game (time scale 0) does not freeze sounds.
    engine.clock().timeScale = 0;
    s.play();
    engine.frame(0.3f);
    EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioSourceTest, PlayRestartsStopEndsAndLoopAndPitchChangeTheLength) {
    AudioSource& s = makeSource(0.25f);
    s.play();
    engine.frame(0.2f);
    s.play();  // restart: a full 0.25 s from now
    engine.frame(0.2f);
    // 0.4 s have passed since the first play() but only 0.2 s since the second, so this holds only
    // if the restart reset the time.
    EXPECT_TRUE(s.isPlaying());
    s.stop();
    EXPECT_FALSE(s.isPlaying());

    s.pitch = 2;  // twice as fast: 0.125 s
    s.play();
    engine.frame(0.1f);
    EXPECT_TRUE(s.isPlaying());
    engine.frame(0.05f);
    EXPECT_FALSE(s.isPlaying());

    s.pitch = 1;
    s.loop = true;
    s.play();
    // Eight times the clip's length, so only looping can keep the source playing.
    engine.frame(2.0f);
    EXPECT_TRUE(s.isPlaying());
    EXPECT_EQ(audio.mixer().activeVoices(), 1);
    s.object().setActive(false);  // switching the object off stops it
    EXPECT_FALSE(s.isPlaying());
    EXPECT_EQ(audio.mixer().activeVoices(), 0);
}

TEST_F(AudioSourceTest, PlayOnAwakeAndMissingClip) {
    auto& o = engine.createObject("later");
    // Switched off before the component is added, so the clip and the flag can be set before the
    // object first becomes active.
    o.setActive(false);
    auto& s = o.add<AudioSource>();
    s.clip = clipOfLength(1);
    s.playOnAwake = true;
    EXPECT_FALSE(s.isPlaying());
    o.setActive(true);
    EXPECT_TRUE(s.isPlaying());

    auto& silent = engine.createObject("empty").add<AudioSource>();
    // This source has no clip, so play() must leave it idle.
    silent.play();
    EXPECT_FALSE(silent.isPlaying());
}

TEST_F(AudioSourceTest, VolumesAndMuteComeFromTheStoredSettings) {
    setEffectsVolume(0.25f);
    setMusicVolume(0.5f);
    // The setters write to the store at once; the mixer has not been told yet.
    EXPECT_FLOAT_EQ(settings().getFloat("sy.audio.effects"), 0.25f);
    EXPECT_FLOAT_EQ(settings().getFloat("sy.audio.music"), 0.5f);
    engine.frame(0.016f);  // the system reads them in its input step
    EXPECT_FLOAT_EQ(audio.mixer().busVolume(AudioBus::Effects), 0.25f);
    EXPECT_FLOAT_EQ(audio.mixer().busVolume(AudioBus::Music), 0.5f);

    AudioSource& s = makeSource(1);
    s.volume = 0.5f;
    s.play();
    std::vector<float> out(2);
    audio.mixer().mix(out.data(), 1);
    // Sample 0.25 times source volume 0.5 times effects bus 0.25, which makes 0.03125.
    EXPECT_FLOAT_EQ(out[0], 0.25f * 0.5f * 0.25f);

    // Values written by other code or by hand are read back clamped.
    settings().setFloat("sy.audio.effects", 7.0f);
    setAudioMuted(true);
    EXPECT_EQ(settings().getInt("sy.audio.mute"), 1);
    engine.frame(0.016f);
    EXPECT_FLOAT_EQ(audio.mixer().busVolume(AudioBus::Effects), 1.0f);
    audio.mixer().mix(out.data(), 1);
    // The one-second voice is still running here, so the zero comes from the mute and not from the
    // end of the clip.
    EXPECT_EQ(out[0], 0.0f);
}

TEST(AudioSystemDevice, NoAudioDeviceMeansSilenceNotFailure) {
    // A driver that does not exist stands in for a machine without sound (CI, Xvfb).
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    Engine engine;
    {
        // Built after the variable is set, so that the driver name is in place when the system
        // looks for a device. The inner scope ends the system's life before the engine's.
        AudioSystem audio(AudioBackend::Sdl);
        engine.addSystem(audio);
        EXPECT_FALSE(audio.hasDevice());
        auto& s = engine.createObject("speaker").add<AudioSource>();
        s.clip = clipOfLength(0.5f);
        s.play();
        engine.frame(0.1f);
        // Only 0.1 s of 0.5 s has passed: the source keeps time by the engine even with no device
        // to consume the sound.
        EXPECT_TRUE(s.isPlaying());
        // The engine outlives the audio system here, so it has to let go of it before the scope
        // destroys it.
        engine.removeSystem(audio);
    }
    unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
