#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/Reflect.h"

namespace sy {

namespace {
double now() {
    Engine* e = Engine::current();
    return e ? e->clock().unscaledTime : 0.0;
}
float usablePitch(float p) { return std::isfinite(p) && p > 0.01f ? std::min(p, 16.0f) : 1.0f; }
}  // namespace

void AudioSource::reflect(TypeBuilder<AudioSource>& t) {
    t.field("clip", &AudioSource::clip);
    t.field("volume", &AudioSource::volume);
    t.field("pitch", &AudioSource::pitch);
    t.field("loop", &AudioSource::loop);
    t.field("playOnAwake", &AudioSource::playOnAwake);
    t.field("music", &AudioSource::music);
    t.op("Play", &AudioSource::play);
    t.op("Stop", &AudioSource::stop);
}

void AudioSource::onEnable() {
    if (playOnAwake) play();
}

void AudioSource::onDisable() { stop(); }

void AudioSource::play() {
    stop();
    if (!clip || clip->samples.empty()) return;
    playing_ = true;
    started_ = now();
    if (AudioSystem* sys = AudioSystem::current()) {
        VoiceParams p;
        p.volume = volume;
        p.pitch = usablePitch(pitch);
        p.loop = loop;
        p.bus = music ? AudioBus::Music : AudioBus::Effects;
        voice_ = sys->mixer().play(clip.ptr, p);
    }
}

void AudioSource::stop() {
    playing_ = false;
    if (voice_ != 0)
        if (AudioSystem* sys = AudioSystem::current()) sys->mixer().stop(voice_);
    voice_ = 0;
}

bool AudioSource::isPlaying() const {
    if (!playing_ || !clip) return false;
    if (loop) return true;
    // Strictly less: a clip of length L played at time t is over at t + L.
    return now() - started_ < double(clip->length()) / double(usablePitch(pitch));
}

double AudioSource::playingTime() const { return isPlaying() ? now() - started_ : 0.0; }

void AudioSource::setClip(AssetRef<AudioClip> c) {
    // Like a speaker being handed a new tape: the old clip stops; play() starts the new one.
    stop();
    clip = std::move(c);
}

void AudioSource::setVolume(float v) {
    volume = v;
    if (voice_ != 0)
        if (AudioSystem* sys = AudioSystem::current()) sys->mixer().setVolume(voice_, v);
}

void AudioSource::setPitch(float p) {
    // Keep isPlaying() honest: re-base the start so the elapsed fraction of the clip is kept.
    if (isPlaying() && !loop) {
        const double fraction = (now() - started_) * double(usablePitch(pitch));
        started_ = now() - fraction / double(usablePitch(p));
    }
    pitch = p;
    if (voice_ != 0)
        if (AudioSystem* sys = AudioSystem::current()) sys->mixer().setPitch(voice_, usablePitch(p));
}

}  // namespace sy
