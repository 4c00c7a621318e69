/*
 * Turns a clip id into mono float samples. loadAudioClip() tries a JSON description first and
 * hands it to the synthesiser, then tries a WAV file, which readWavClip() decodes through SDL.
 * Both paths report failure through the error string and a false or null result, not an exception
 * for a bad description.
 */
#include "platform/audio/AudioClip.h"

#include <SDL.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/core/Assets.h"
#include "platform/core/Reflect.h"

namespace sy {

bool readWavClip(const std::string& path, AudioClip& out, std::string& error) {
    SDL_AudioSpec spec;
    Uint8* data = nullptr;
    Uint32 bytes = 0;
    // SDL reads WAV files without its audio subsystem; no device is needed here.
    if (!SDL_LoadWAV(path.c_str(), &spec, &data, &bytes)) {
        error = path + ": not a readable WAV file (" + SDL_GetError() + ")";
        return false;
    }
    SDL_AudioCVT cvt;
    // Source and target rates are equal, so only the format and channel count change; the mixer
    // adapts the rate during playback.
    if (SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_F32SYS, 1, spec.freq) < 0) {
        error = path + ": unsupported sample format (" + SDL_GetError() + ")";
        SDL_FreeWAV(data);
        return false;
    }
    // SDL converts in place, so the buffer must hold the largest intermediate size, len *
    // len_mult.
    std::vector<Uint8> buffer(size_t(bytes) * size_t(cvt.len_mult) + 16);
    std::memcpy(buffer.data(), data, bytes);
    SDL_FreeWAV(data);
    cvt.buf = buffer.data();
    cvt.len = int(bytes);
    if (cvt.needed && SDL_ConvertAudio(&cvt) < 0) {
        error = path + ": cannot convert samples (" + SDL_GetError() + ")";
        return false;
    }
    // SDL sets len_cvt when it converts. One second of 16-bit mono at 44100 Hz goes from 88200
    // bytes to 176400, which is 44100 floats.
    const int outBytes = cvt.needed ? cvt.len_cvt : int(bytes);
    out.sampleRate = spec.freq;
    out.samples.resize(size_t(outBytes) / sizeof(float));
    std::memcpy(out.samples.data(), buffer.data(), out.samples.size() * sizeof(float));
    return true;
}

std::shared_ptr<const AudioClip> loadAudioClip(Assets& assets, const std::string& id, std::string& error) {
    const auto json = assets.pathOf("sounds/" + id + ".json");
    const auto wav = assets.pathOf("sounds/" + id + ".wav");
    auto clip = std::make_shared<AudioClip>();
    // The description wins when both files exist, and a faulty one fails the load without falling
    // back to the WAV.
    if (std::filesystem::exists(json)) {
        try {
            *clip = synthesiseClip(readTextFile(json), json.string());
        } catch (const LoadError& e) {
            error = e.what();
            return nullptr;
        }
        return clip;
    }
    if (std::filesystem::exists(wav)) {
        if (!readWavClip(wav.string(), *clip, error)) return nullptr;
        return clip;
    }
    error = "missing clip '" + id + "': neither " + json.string() + " nor " + wav.string() + " exists";
    return nullptr;
}

}  // namespace sy
