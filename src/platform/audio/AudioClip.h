// Sound clips: mono samples at the clip's own rate, made once at load either by synthesising a
// description in assets/sounds/<id>.json (noise bursts, tones, envelopes, pitch sweeps) or by
// reading assets/sounds/<id>.wav. Clips are immutable after load and shared by every source.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace sy {

class Assets;

struct AudioClip {
    static constexpr const char* assetKind = "clip";

    int sampleRate = 44100;      // samples per second
    std::vector<float> samples;  // mono, -1..1

    // Length in seconds at normal pitch.
    float length() const { return sampleRate > 0 ? float(samples.size()) / float(sampleRate) : 0.0f; }
};

// Loads sounds/<id>.json (synthesised) or, failing that, sounds/<id>.wav. On failure returns
// nullptr and fills `error` with the file and the fault.
std::shared_ptr<const AudioClip> loadAudioClip(Assets& assets, const std::string& id, std::string& error);

// Synthesises a clip from a JSON description (see SoundSynth.cpp for the format). Throws
// LoadError naming `fileForErrors` and the JSON pointer of the fault.
AudioClip synthesiseClip(const std::string& jsonText, const std::string& fileForErrors);

// Reads a WAV file (PCM 8/16/32-bit or float, any rate, mono or stereo) into a mono clip.
// Returns false with `error` set when the file is missing or not a WAV file SDL can read.
bool readWavClip(const std::string& path, AudioClip& out, std::string& error);

}  // namespace sy
