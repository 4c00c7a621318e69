// An audio source: plays one clip on its object, like a speaker placed in the scene.
//
// isPlaying() follows the engine clock (unscaled time, so a paused game's time scale of 0 does
// not freeze sounds): it is true from play() for the clip's length divided by the pitch, or
// until stop() for a looping source. The mixer plays the same stretch of time, but the answer
// never depends on the device, so headless runs and replays see the same values.
#pragma once

#include <cstdint>

#include "platform/audio/AudioClip.h"
#include "platform/core/Assets.h"
#include "platform/core/Behaviour.h"

namespace sy {

template <class T>
class TypeBuilder;

class AudioSource : public Behaviour {
public:
    AssetRef<AudioClip> clip;
    float volume = 1;         // 0..1, times the effects or music volume setting
    float pitch = 1;          // playback rate; also shortens or stretches isPlaying()
    bool loop = false;
    bool playOnAwake = false; // play each time the source becomes active and enabled
    bool music = false;       // plays on the music bus instead of the effects bus

    static void reflect(TypeBuilder<AudioSource>& t);

    void onEnable() override;
    void onDisable() override;

    // Starts the clip from its beginning, restarting it if it was playing. No clip: nothing.
    void play();
    void stop();
    bool isPlaying() const;
    // Seconds since play(), on the engine clock; 0 when not playing.
    double playingTime() const;

    void setClip(AssetRef<AudioClip> c);
    void setVolume(float v);
    void setPitch(float p);

private:
    double started_ = 0;
    bool playing_ = false;
    uint32_t voice_ = 0;
};

}  // namespace sy
