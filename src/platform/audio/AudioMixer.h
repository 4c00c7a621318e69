// The mixer: a fixed set of voices, each playing one clip at its own volume and pitch on one of
// two buses (effects, music), summed into interleaved stereo floats. It knows nothing of SDL:
// the audio device calls mix() from its own thread, the game calls the rest from the main
// thread, and a mutex keeps the two apart (held only for the few microseconds a call takes).
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace sy {

enum class AudioBus { Effects, Music };

struct VoiceParams {
    float volume = 1;  // 0..1
    float pitch = 1;   // playback rate; 2 is an octave up
    bool loop = false;
    AudioBus bus = AudioBus::Effects;
};

class AudioMixer {
public:
    // Voices beyond this many steal the oldest one, so a burst of hits never blocks new sounds.
    static constexpr int kMaxVoices = 32;

    explicit AudioMixer(int outputRate = 44100) : outputRate_(outputRate) {}

    // Starts a clip; returns a voice id (never 0), or 0 for an empty clip.
    uint32_t play(std::shared_ptr<const AudioClip> clip, const VoiceParams& params);
    void stop(uint32_t voice);
    void stopAll();
    // True while the voice is still sounding in the mixer (false for ids that ended or never were).
    bool active(uint32_t voice) const;
    void setVolume(uint32_t voice, float volume);
    void setPitch(uint32_t voice, float pitch);

    void setBusVolume(AudioBus bus, float volume);
    float busVolume(AudioBus bus) const;
    void setMuted(bool muted);
    bool muted() const;
    // A paused mixer outputs silence and holds every voice where it is.
    void setPaused(bool paused);
    int activeVoices() const;

    int outputRate() const { return outputRate_; }
    void setOutputRate(int rate);
    // Writes `frames` stereo frames (2 * frames floats) and advances the voices.
    void mix(float* stereo, int frames);

private:
    struct Voice {
        uint32_t id = 0;
        std::shared_ptr<const AudioClip> clip;
        VoiceParams params;
        double position = 0;  // in clip samples
    };
    Voice* find(uint32_t id);
    const Voice* find(uint32_t id) const;

    mutable std::mutex mutex_;
    int outputRate_;
    std::vector<Voice> voices_;
    uint32_t nextId_ = 1;
    float busVolume_[2] = {1, 1};
    bool muted_ = false;
    bool paused_ = false;
};

}  // namespace sy
