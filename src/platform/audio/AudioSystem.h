// The audio engine system: owns the mixer and the output device, applies the stored volume
// settings every frame, and is what audio sources play through.
//
// With the SDL backend it opens the default output device; when there is none (CI, Xvfb, a
// machine without sound) it logs one info line and runs silently, exactly as the silent backend
// does, so the game never fails for want of speakers. Audio sources keep their timing on the
// engine clock either way.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/audio/AudioMixer.h"
#include "platform/core/EngineSystem.h"

namespace sy {

enum class AudioBackend { Sdl, Silent };

class AudioSystem : public EngineSystem {
public:
    explicit AudioSystem(AudioBackend backend = AudioBackend::Silent);
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // The system that audio sources play through: the last one made that still lives, or nullptr.
    static AudioSystem* current();

    AudioMixer& mixer() { return mixer_; }
    // True when a real output device is open; false when running silently.
    bool hasDevice() const { return device_ != 0; }
    // Holds every voice (the window lost focus); resumes where they were.
    void setPaused(bool paused) { mixer_.setPaused(paused); }

    // Reads the stored effects/music volumes and the mute flag into the mixer.
    void applySettings();

    void onInput(Engine&) override { applySettings(); }

private:
    AudioMixer mixer_;
    uint32_t device_ = 0;  // SDL audio device id; 0 when silent
    bool sdlAudioInit_ = false;
};

}  // namespace sy
