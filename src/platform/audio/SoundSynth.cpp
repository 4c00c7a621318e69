// Synthesised sound clips. A description is a few layers mixed together, each a waveform with a
// pitch sweep, an envelope and optional filters, which is enough for the game's short effects:
//
//   {"duration": 0.35,            seconds, required, up to 30
//    "sampleRate": 44100,         optional
//    "gain": 0.9,                 peak level after normalising (optional)
//    "normalize": true,           scale the mix so its peak is `gain` (optional)
//    "seed": 7,                   noise seed, so a clip sounds the same on every load (optional)
//    "layers": [{
//       "wave": "noise" | "sine" | "square" | "triangle" | "saw",
//       "start": 0, "duration": 0.3,          seconds within the clip (default: to the end)
//       "freq": 120, "freqEnd": 45,           Hz; the pitch sweeps exponentially over the layer
//       "gain": 1,
//       "attack": 0.002, "decay": 0.15,       seconds; decay falls exponentially to `sustain`
//       "sustain": 0, "release": 0.01,        level 0..1; release fades the layer's last seconds
//       "lowpass": 900, "lowpassEnd": 200,    Hz, one-pole filters with swept cut-offs
//       "highpass": 60, "highpassEnd": 60}]}
//
// Written by hand because no Debian package synthesises from a description this small; the
// filters are one-pole (6 dB per octave), soft enough for thuds and whooshes.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/audio/AudioClip.h"
#include "platform/core/Json.h"

namespace sy {
namespace {

constexpr float kTwoPi = 6.28318530718f;

enum class Wave { Sine, Square, Triangle, Saw, Noise };

struct Layer {
    Wave wave = Wave::Sine;
    float start = 0, duration = -1;
    float freq = 440, freqEnd = -1;
    float gain = 1;
    float attack = 0.002f, decay = 0, sustain = -1, release = 0.01f;
    float lowpass = 0, lowpassEnd = -1, highpass = 0, highpassEnd = -1;
};

const char* const kLayerKeys[] = {"wave", "start", "duration", "freq", "freqEnd", "gain", "attack", "decay",
                                  "sustain", "release", "lowpass", "lowpassEnd", "highpass", "highpassEnd"};
// Every layer is rendered sample by sample over its duration: these bound the work of one sound
// (the shipped ones have at most 5 layers and 150,000 samples in all).
constexpr size_t kMaxLayers = 256;
constexpr size_t kMaxLayerSamples = 16000000;

const char* const kClipKeys[] = {"duration", "sampleRate", "gain", "normalize", "seed", "layers"};

template <size_t N>
void refuseUnknownKeys(const Json& j, const char* const (&known)[N], LoadContext& c) {
    for (auto it = j.begin(); it != j.end(); ++it) {
        bool ok = false;
        for (const char* k : known) ok = ok || it.key() == k;
        if (!ok) {
            auto s = c.at(it.key());
            c.fail("unknown key");
        }
    }
}

// Reads an optional number that must lie in [lo, hi].
void readIn(const Json& j, const char* key, float& out, float lo, float hi, LoadContext& c) {
    if (!j.contains(key)) return;
    auto s = c.at(key);
    readNumber(j[key], out, c);
    if (out < lo || out > hi) c.fail("expected a number from " + std::to_string(lo) + " to " + std::to_string(hi));
}

Wave readWave(const Json& j, LoadContext& c) {
    auto s = c.at("wave");
    if (!j.contains("wave")) c.fail("missing wave");
    if (!j["wave"].is_string()) c.fail("expected a wave name");
    const std::string w = j["wave"].get<std::string>();
    if (w == "sine") return Wave::Sine;
    if (w == "square") return Wave::Square;
    if (w == "triangle") return Wave::Triangle;
    if (w == "saw") return Wave::Saw;
    if (w == "noise") return Wave::Noise;
    c.fail("unknown wave \"" + w + "\" (sine, square, triangle, saw or noise)");
}

Layer readLayer(const Json& j, float clipDuration, LoadContext& c) {
    if (!j.is_object()) c.fail("expected a layer object");
    refuseUnknownKeys(j, kLayerKeys, c);
    Layer l;
    l.wave = readWave(j, c);
    readIn(j, "start", l.start, 0, clipDuration, c);
    l.duration = clipDuration - l.start;
    readIn(j, "duration", l.duration, 0, clipDuration - l.start, c);
    readIn(j, "freq", l.freq, 1, 20000, c);
    l.freqEnd = l.freq;
    readIn(j, "freqEnd", l.freqEnd, 1, 20000, c);
    readIn(j, "gain", l.gain, 0, 10, c);
    readIn(j, "attack", l.attack, 0, 30, c);
    readIn(j, "decay", l.decay, 0, 30, c);
    l.sustain = l.decay > 0 ? 0.0f : 1.0f;
    readIn(j, "sustain", l.sustain, 0, 1, c);
    readIn(j, "release", l.release, 0, 30, c);
    readIn(j, "lowpass", l.lowpass, 0, 20000, c);
    l.lowpassEnd = l.lowpass;
    readIn(j, "lowpassEnd", l.lowpassEnd, 1, 20000, c);
    readIn(j, "highpass", l.highpass, 0, 20000, c);
    l.highpassEnd = l.highpass;
    readIn(j, "highpassEnd", l.highpassEnd, 1, 20000, c);
    return l;
}

// xorshift32: cheap, deterministic white noise in -1..1.
struct Noise {
    uint32_t state;
    float next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return float(state) / 2147483648.0f - 1.0f;
    }
};

float envelope(const Layer& l, float t) {
    float e = 1;
    if (l.attack > 0 && t < l.attack) e = t / l.attack;
    else if (l.decay > 0) e = l.sustain + (1 - l.sustain) * std::exp(-4.6f * (t - l.attack) / l.decay);
    else e = l.sustain;
    if (l.release > 0) e *= std::min(1.0f, (l.duration - t) / l.release);
    return std::max(0.0f, e);
}

// Exponential sweep from a to b at progress u in 0..1.
float sweep(float a, float b, float u) { return a <= 0 || b <= 0 ? a + (b - a) * u : a * std::pow(b / a, u); }

void renderLayer(const Layer& l, int rate, Noise& noise, std::vector<float>& out) {
    const size_t first = size_t(l.start * float(rate));
    const size_t count = size_t(l.duration * float(rate));
    float phase = 0, low = 0, highLow = 0;
    for (size_t i = 0; i < count && first + i < out.size(); ++i) {
        const float t = float(i) / float(rate);
        const float u = l.duration > 0 ? t / l.duration : 0;
        float x = 0;
        if (l.wave == Wave::Noise) {
            x = noise.next();
        } else {
            phase += sweep(l.freq, l.freqEnd, u) / float(rate);
            phase -= std::floor(phase);
            switch (l.wave) {
                case Wave::Sine: x = std::sin(kTwoPi * phase); break;
                case Wave::Square: x = phase < 0.5f ? 1.0f : -1.0f; break;
                case Wave::Triangle: x = 4.0f * std::fabs(phase - 0.5f) - 1.0f; break;
                default: x = 2.0f * phase - 1.0f; break;
            }
        }
        if (l.lowpass > 0) {
            const float a = 1 - std::exp(-kTwoPi * sweep(l.lowpass, l.lowpassEnd, u) / float(rate));
            low += a * (x - low);
            x = low;
        }
        if (l.highpass > 0) {
            const float a = 1 - std::exp(-kTwoPi * sweep(l.highpass, l.highpassEnd, u) / float(rate));
            highLow += a * (x - highLow);
            x -= highLow;
        }
        out[first + i] += x * l.gain * envelope(l, t);
    }
}

}  // namespace

AudioClip synthesiseClip(const std::string& jsonText, const std::string& file) {
    const Json j = parseJsonText(jsonText, file);
    LoadContext c(file, nullptr);
    if (!j.is_object()) c.fail("expected a sound description object");
    refuseUnknownKeys(j, kClipKeys, c);

    float duration = 0, rate = 44100, gain = 0.9f, seed = 1;
    {
        auto s = c.at("duration");
        if (!j.contains("duration")) c.fail("missing duration");
    }
    readIn(j, "duration", duration, 0.001f, 30, c);
    readIn(j, "sampleRate", rate, 8000, 96000, c);
    readIn(j, "gain", gain, 0, 1, c);
    readIn(j, "seed", seed, 1, 1e9f, c);
    bool normalize = true;
    if (j.contains("normalize")) {
        auto s = c.at("normalize");
        Codec<bool>::read(normalize, j["normalize"], c);
    }

    AudioClip clip;
    clip.sampleRate = int(rate);
    clip.samples.assign(size_t(duration * rate), 0.0f);
    auto layersScope = c.at("layers");
    if (!j.contains("layers") || !j["layers"].is_array() || j["layers"].empty()) c.fail("expected an array of layers");
    if (j["layers"].size() > kMaxLayers) c.fail("a sound has at most " + std::to_string(kMaxLayers) + " layers");
    Noise noise{uint32_t(seed)};
    double work = 0;
    for (size_t i = 0; i < j["layers"].size(); ++i) {
        auto s = c.at(i);
        const Layer layer = readLayer(j["layers"][i], duration, c);
        work += double(layer.duration) * rate;
        if (work > double(kMaxLayerSamples))
            c.fail("the layers would take more than " + std::to_string(kMaxLayerSamples) + " samples to render in all");
        renderLayer(layer, clip.sampleRate, noise, clip.samples);
    }

    float peak = 0;
    for (float x : clip.samples) peak = std::max(peak, std::fabs(x));
    const float scale = normalize ? (peak > 0 ? gain / peak : 0.0f) : gain;
    for (float& x : clip.samples) x = std::clamp(x * scale, -1.0f, 1.0f);
    return clip;
}

}  // namespace sy
