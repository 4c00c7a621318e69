/*
 * Connects the mixer to an SDL output device. The constructor loads the stored volumes, opens the
 * device and starts the callback, which pulls sound from the mixer on SDL's audio thread. If
 * either SDL step fails, the system stays usable without a device.
 */
#include "platform/audio/AudioSystem.h"

#include <SDL.h>

#include "platform/audio/AudioSettings.h"
#include "platform/core/Log.h"

namespace sy {

namespace {
AudioSystem* gCurrent = nullptr;

void SDLCALL fillBuffer(void* user, Uint8* stream, int bytes) {
    auto* mixer = static_cast<AudioMixer*>(user);
    // A stereo frame is two floats, 8 bytes, so an 8192-byte buffer asks for 1024 frames.
    mixer->mix(reinterpret_cast<float*>(stream), bytes / int(2 * sizeof(float)));
}
}  // namespace

AudioSystem::AudioSystem(AudioBackend backend) {
    gCurrent = this;
    applySettings();
    if (backend != AudioBackend::Sdl) return;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log::info("audio: no audio driver (", SDL_GetError(), "); running silently");
        return;
    }
    sdlAudioInit_ = true;
    SDL_AudioSpec want{}, have{};
    want.freq = 44100;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;  // about 23 ms: short enough for hits to land with their frame
    want.callback = fillBuffer;
    want.userdata = &mixer_;
    // Only the frequency may differ from the request; SDL converts the rest, so mix() can count on
    // stereo floats.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device_ == 0) {
        log::info("audio: no output device (", SDL_GetError(), "); running silently");
        return;
    }
    // The device opens paused, so the mixer has the real rate before the first callback.
    mixer_.setOutputRate(have.freq);
    SDL_PauseAudioDevice(device_, 0);
}

AudioSystem::~AudioSystem() {
    if (device_ != 0) SDL_CloseAudioDevice(device_);  // waits for the callback to finish
    if (sdlAudioInit_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    // A newer system may have taken over, and must stay current.
    if (gCurrent == this) gCurrent = nullptr;
}

AudioSystem* AudioSystem::current() { return gCurrent; }

void AudioSystem::applySettings() {
    mixer_.setBusVolume(AudioBus::Effects, effectsVolume());
    mixer_.setBusVolume(AudioBus::Music, musicVolume());
    mixer_.setMuted(audioMuted());
}

}  // namespace sy
