/*
 * Keeps the list of playing voices and sums them into stereo output. play() appends a voice and
 * returns its id, which later calls use to find it; an id whose voice has ended is simply ignored.
 * mix() steps each voice through its clip, adds it to both channels and drops the finished ones.
 * Each public method here takes the mutex before touching shared state.
 */
#include "platform/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace sy {

namespace {
// NaN passes straight through std::clamp and would spoil the whole sum, so non-finite values
// become silence.
float clamp01(float v) { return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f; }
// A zero or negative pitch would keep a voice from ever reaching its end. Unusable values play at
// normal speed: 0 gives 1, while 20 is capped at 16.
float validPitch(float p) { return std::isfinite(p) && p > 0.01f ? std::min(p, 16.0f) : 1.0f; }
}  // namespace

// The caller must hold mutex_, and the pointer is good only until voices_ next changes.
AudioMixer::Voice* AudioMixer::find(uint32_t id) {
    for (auto& v : voices_)
        if (v.id == id) return &v;
    return nullptr;
}

const AudioMixer::Voice* AudioMixer::find(uint32_t id) const {
    for (auto& v : voices_)
        if (v.id == id) return &v;
    return nullptr;
}

uint32_t AudioMixer::play(std::shared_ptr<const AudioClip> clip, const VoiceParams& params) {
    // mix() relies on this check: a looping clip with no samples would take fmod by zero.
    if (!clip || clip->samples.empty() || clip->sampleRate <= 0) return 0;
    std::lock_guard lock(mutex_);
    // Voices are appended in starting order, so the front is the oldest, even if it is looping
    // music.
    if (int(voices_.size()) >= kMaxVoices) voices_.erase(voices_.begin());  // oldest first
    Voice v;
    v.id = nextId_++;
    // 0 means "no voice", so the counter skips it when it wraps.
    if (nextId_ == 0) nextId_ = 1;
    v.clip = std::move(clip);
    v.params = params;
    v.params.volume = clamp01(params.volume);
    v.params.pitch = validPitch(params.pitch);
    voices_.push_back(std::move(v));
    return voices_.back().id;
}

void AudioMixer::stop(uint32_t voice) {
    std::lock_guard lock(mutex_);
    std::erase_if(voices_, [&](const Voice& v) { return v.id == voice; });
}

void AudioMixer::stopAll() {
    std::lock_guard lock(mutex_);
    voices_.clear();
}

bool AudioMixer::active(uint32_t voice) const {
    std::lock_guard lock(mutex_);
    return voice != 0 && find(voice) != nullptr;
}

void AudioMixer::setVolume(uint32_t voice, float volume) {
    std::lock_guard lock(mutex_);
    if (Voice* v = find(voice)) v->params.volume = clamp01(volume);
}

void AudioMixer::setPitch(uint32_t voice, float pitch) {
    std::lock_guard lock(mutex_);
    if (Voice* v = find(voice)) v->params.pitch = validPitch(pitch);
}

void AudioMixer::setBusVolume(AudioBus bus, float volume) {
    std::lock_guard lock(mutex_);
    busVolume_[int(bus)] = clamp01(volume);
}

float AudioMixer::busVolume(AudioBus bus) const {
    std::lock_guard lock(mutex_);
    return busVolume_[int(bus)];
}

void AudioMixer::setMuted(bool muted) {
    std::lock_guard lock(mutex_);
    muted_ = muted;
}

bool AudioMixer::muted() const {
    std::lock_guard lock(mutex_);
    return muted_;
}

void AudioMixer::setPaused(bool paused) {
    std::lock_guard lock(mutex_);
    paused_ = paused;
}

int AudioMixer::activeVoices() const {
    std::lock_guard lock(mutex_);
    return int(voices_.size());
}

void AudioMixer::setOutputRate(int rate) {
    std::lock_guard lock(mutex_);
    // mix() divides by this rate, so zero and negative values are ignored.
    if (rate > 0) outputRate_ = rate;
}

void AudioMixer::mix(float* stereo, int frames) {
    // The buffer is cleared before the pause check, so a paused mixer still outputs silence and
    // not stale data.
    std::fill(stereo, stereo + 2 * size_t(std::max(frames, 0)), 0.0f);
    std::lock_guard lock(mutex_);
    if (paused_ || frames <= 0) return;
    for (auto& v : voices_) {
        const auto& s = v.clip->samples;
        // Clip samples to advance per output frame: a 22050 Hz clip at pitch 2 on a 44100 Hz
        // output gives 0.5 * 2 = 1.
        const double step = double(v.clip->sampleRate) / double(outputRate_) * double(v.params.pitch);
        const float gain = muted_ ? 0.0f : v.params.volume * busVolume_[int(v.params.bus)];
        const double end = double(s.size());
        for (int f = 0; f < frames; ++f) {
            if (v.position >= end) {
                if (!v.params.loop) break;
                // Keeping the overshoot avoids a timing slip at each loop: position 100.5 in a
                // 100-sample clip becomes 0.5.
                v.position = std::fmod(v.position, end);
            }
            // Linear interpolation between neighbouring samples; the last one holds its value
            // (or wraps to the first when looping).
            const size_t i = size_t(v.position);
            const float frac = float(v.position - double(i));
            const float next = i + 1 < s.size() ? s[i + 1] : (v.params.loop ? s[0] : s[i]);
            const float x = (s[i] + (next - s[i]) * frac) * gain;
            stereo[2 * f] += x;
            stereo[2 * f + 1] += x;
            v.position += step;
        }
    }
    // Voices advance even while muted, so unmuting resumes them where they would be.
    std::erase_if(voices_, [](const Voice& v) { return !v.params.loop && v.position >= double(v.clip->samples.size()); });
    // Clamped only after summing, since two voices at 0.8 reach 1.6.
    for (int i = 0; i < 2 * frames; ++i) stereo[i] = std::clamp(stereo[i], -1.0f, 1.0f);
}

}  // namespace sy
