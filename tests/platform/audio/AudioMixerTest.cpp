/*
 * Drives the mixer by hand, without an engine or a sound device: voices are started with play()
 * and time passes only as frames are pulled through mix(). The clips hold one constant value and
 * the mixer runs at 1000 Hz, so expected output and voice lengths can be worked out on paper. The
 * tests cover the life of a voice, its speed, the bus controls and the limit on voices.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/audio/AudioMixer.h"

using namespace sy;

namespace {

// A constant clip gives the same value wherever it is read, so the output shows only the gains
// applied. At the default rate one sample lasts one frame of the mixers used here.
std::shared_ptr<const AudioClip> constantClip(float value, int samples, int rate = 1000) {
    auto c = std::make_shared<AudioClip>();
    c->sampleRate = rate;
    c->samples.assign(size_t(samples), value);
    return c;
}

// The output is interleaved stereo, so frame f has its left value at 2 * f and its right value at
// 2 * f + 1.
std::vector<float> mixFrames(AudioMixer& m, int frames) {
    std::vector<float> out(2 * size_t(frames));
    m.mix(out.data(), frames);
    return out;
}

TEST(AudioMixer, VoicePlaysItsClipOnceAtTheOutputRateThenEnds) {
    AudioMixer m(1000);
    const uint32_t v = m.play(constantClip(0.5f, 100), {});
    ASSERT_NE(v, 0u);
    auto out = mixFrames(m, 60);
    EXPECT_FLOAT_EQ(out[0], 0.5f);
    EXPECT_FLOAT_EQ(out[1], 0.5f);
    EXPECT_TRUE(m.active(v));
    // This second block starts at sample 60, so the clip's last 40 samples fill frames 0 to 39.
    out = mixFrames(m, 60);
    EXPECT_FLOAT_EQ(out[2 * 39], 0.5f);  // sample 99
    EXPECT_FLOAT_EQ(out[2 * 40], 0.0f);  // past the end
    EXPECT_FALSE(m.active(v));
    EXPECT_EQ(m.play(constantClip(0.5f, 0), {}), 0u);  // empty clip: nothing to play
}

TEST(AudioMixer, PitchAndSampleRateChangeHowFastTheClipIsConsumed) {
    AudioMixer m(1000);
    VoiceParams fast;
    fast.pitch = 2;
    const uint32_t a = m.play(constantClip(0.1f, 100), fast);             // 50 frames
    const uint32_t b = m.play(constantClip(0.1f, 100, 500), VoiceParams{}); // 200 frames
    mixFrames(m, 51);
    EXPECT_FALSE(m.active(a));
    EXPECT_TRUE(m.active(b));
    // 201 frames in all, one more than the slower voice needs.
    mixFrames(m, 150);
    EXPECT_FALSE(m.active(b));
}

TEST(AudioMixer, BusVolumesMuteLoopAndPause) {
    AudioMixer m(1000);
    VoiceParams music;
    music.bus = AudioBus::Music;
    music.loop = true;
    music.volume = 0.5f;
    const uint32_t song = m.play(constantClip(0.8f, 10), music);
    m.play(constantClip(0.2f, 1000), {});
    m.setBusVolume(AudioBus::Music, 0.5f);
    m.setBusVolume(AudioBus::Effects, 0.25f);
    auto out = mixFrames(m, 50);  // the song loops five times over
    // Left value of frame 49: 0.8 * 0.5 * 0.5 = 0.2 from the song plus 0.2 * 0.25 = 0.05 from the
    // effect.
    EXPECT_NEAR(out[98], 0.8f * 0.5f * 0.5f + 0.2f * 0.25f, 1e-6);
    EXPECT_TRUE(m.active(song));

    m.setMuted(true);
    out = mixFrames(m, 10);
    for (float x : out) EXPECT_EQ(x, 0.0f);
    m.setMuted(false);

    m.setPaused(true);
    mixFrames(m, 5000);  // paused: silent, and the effect does not run out
    // The effect has only 1000 samples, so it would have ended within these 5000 frames if a pause
    // let voices advance.
    EXPECT_EQ(m.activeVoices(), 2);
    m.setPaused(false);
    m.stop(song);
    EXPECT_FALSE(m.active(song));
    EXPECT_EQ(m.activeVoices(), 1);
}

TEST(AudioMixer, TooManyVoicesStealTheOldestAndTheSumIsClipped) {
    AudioMixer m(1000);
    std::vector<uint32_t> ids;
    // Three voices too many, so the first three started, ids 0 to 2, have to give way.
    for (int i = 0; i < AudioMixer::kMaxVoices + 3; ++i) ids.push_back(m.play(constantClip(0.9f, 100), {}));
    EXPECT_EQ(m.activeVoices(), AudioMixer::kMaxVoices);
    EXPECT_FALSE(m.active(ids[0]));
    EXPECT_FALSE(m.active(ids[2]));
    EXPECT_TRUE(m.active(ids[3]));
    auto out = mixFrames(m, 1);
    EXPECT_FLOAT_EQ(out[0], 1.0f);
}

}  // namespace
