/*
 * Checks how audio clips come into being, either synthesised from a JSON description or loaded
 * from a WAV file. Descriptions go straight to synthesiseClip() where a test needs exact control
 * of the text, while the shipped sounds and the WAV files go through Assets, which must first be
 * given the audio loaders by registerAudioAssets(). Results are judged by measurements on the
 * samples, such as peak, loudness and zero crossings, and not against stored audio. Faulty input
 * must fail with a message that names the file and the place of the fault.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioTypes.h"
#include "platform/core/Assets.h"
#include "platform/core/Json.h"

using namespace sy;

namespace {

// The largest absolute sample, so a negative swing counts like a positive one. An empty clip gives
// 0.
float peakOf(const AudioClip& c) {
    float p = 0;
    for (float x : c.samples) p = std::max(p, std::fabs(x));
    return p;
}

// The process id keeps test runs going on at the same time out of each other's files. The sounds
// folder is made too, because clip ids are looked up below it.
std::filesystem::path scratchDir() {
    auto d = std::filesystem::temp_directory_path() / ("sy-audio-" + std::to_string(::getpid()));
    std::filesystem::create_directories(d / "sounds");
    return d;
}

TEST(AudioClip, EveryShippedSoundSynthesisesToItsDurationAndPeak) {
    Assets assets(STICKYARD_SOURCE_ASSETS);
    registerAudioAssets(assets);
    int count = 0;
    const auto soundsDir = std::filesystem::path(STICKYARD_SOURCE_ASSETS) / "sounds";
    for (auto& entry : std::filesystem::recursive_directory_iterator(soundsDir)) {
        if (entry.path().extension() != ".json") continue;
        const std::string id = std::filesystem::relative(entry.path(), soundsDir).replace_extension().string();
        std::string error;
        auto clip = assets.get<AudioClip>(id, error);
        ASSERT_TRUE(clip) << id << ": " << error;
        const Json desc = readJsonFile(entry.path());
        EXPECT_NEAR(clip->length(), desc["duration"].get<float>(), 1e-3) << id;
        // The gain is the peak the finished clip must reach, and a description that gives none is
        // held to 0.9.
        EXPECT_NEAR(peakOf(*clip), desc.value("gain", 0.9f), 1e-3) << id;
        ++count;
    }
    // Without this, an empty sounds folder would pass, since the loop would check nothing.
    EXPECT_GE(count, 5);
}

TEST(AudioClip, SweepsAndEnvelopesShapeTheSound) {
    // A decaying tone: loud at the start, near silent at the end.
    const AudioClip tone = synthesiseClip(
        R"({"duration": 0.5, "normalize": false, "gain": 1,
            "layers": [{"wave": "sine", "freq": 200, "attack": 0, "decay": 0.1, "release": 0}]})",
        "tone.json");
    // Root mean square of n samples starting at from: a measure of loudness that does not depend
    // on where in its cycle the wave stands.
    auto rms = [&](size_t from, size_t n) {
        double s = 0;
        for (size_t i = from; i < from + n; ++i) s += tone.samples[i] * tone.samples[i];
        return std::sqrt(s / double(n));
    };
    // A steady full-scale sine has a root mean square of about 0.71, so 0.3 leaves room for the
    // decay that has already begun.
    EXPECT_GT(rms(0, 2205), 0.3);
    EXPECT_LT(rms(tone.samples.size() - 2205, 2205), 0.001);

    // A pitch sweep 100 -> 1000 Hz crosses zero far more often in its last tenth than its first.
    const AudioClip sweep = synthesiseClip(
        R"({"duration": 1, "layers": [{"wave": "sine", "freq": 100, "freqEnd": 1000}]})", "sweep.json");
    // Counts the neighbouring samples that differ in sign, with zero taken as positive. A sine
    // crosses twice per cycle, so the count follows the pitch.
    auto crossings = [&](size_t from, size_t n) {
        int c = 0;
        for (size_t i = from + 1; i < from + n; ++i) c += (sweep.samples[i - 1] < 0) != (sweep.samples[i] < 0);
        return c;
    };
    const size_t tenth = sweep.samples.size() / 10;
    // If the pitch rises linearly, the first tenth averages 145 Hz and the last 955 Hz, about 6.6
    // times as many crossings, so a factor of 5 leaves some margin.
    EXPECT_GT(crossings(9 * tenth, tenth), 5 * crossings(0, tenth));

    // Noise is seeded: the same description gives the same samples.
    const char* noisy = R"({"duration": 0.1, "seed": 3, "layers": [{"wave": "noise"}]})";
    // The two file names differ on purpose: they must have no effect on the samples.
    EXPECT_EQ(synthesiseClip(noisy, "a.json").samples, synthesiseClip(noisy, "b.json").samples);
}

TEST(AudioClip, MalformedDescriptionsNameTheFileAndTheFault) {
    // Repeats one layer n times in a 30 s sound at 96000 Hz, where a full-length layer takes
    // 2,880,000 samples. Five such layers make 14,400,000 and the sixth 17,280,000, which is why
    // the sample cap is reported at /layers/5. The 257 layers of 0.001 s stay far below that cap
    // and so reach only the limit on the number of layers.
    const auto layers = [](const std::string& layer, int n) {
        std::string list;
        for (int i = 0; i < n; ++i) list += (i ? ", " : "") + layer;
        return R"({"duration": 30, "sampleRate": 96000, "layers": [)" + list + "]}";
    };
    const struct {
        std::string json;
        const char* expected;
    } cases[] = {
        {R"({"layers": [{"wave": "sine"}]})", "/duration: missing duration"},
        {R"({"duration": 0.2, "layers": []})", "/layers: expected an array of layers"},
        {R"({"duration": 0.2, "layers": [{"wave": "buzz"}]})", "/layers/0/wave: unknown wave \"buzz\""},
        {R"({"duration": 0.2, "layers": [{"wave": "sine", "freq": -3}]})", "/layers/0/freq: expected a number"},
        {R"({"duration": 0.2, "layers": [{"wave": "sine", "volume": 1}]})", "/layers/0/volume: unknown key"},
        {R"({"duration": 99, "layers": [{"wave": "sine"}]})", "/duration: expected a number"},
        {R"({"duration": 0.2, "layers": [)", "bad.json"},
        {R"({"duration": 1e400, "layers": []})", "sounds/bad.json: /duration: number overflow parsing '1e400'"},
        {R"({"duration": 0.2, "seed": 18446744073709551615, "layers": [{"wave": "sine"}]})", "sounds/bad.json: /seed: number out of range"},
        {layers(R"({"wave": "sine", "duration": 0.001})", 257), "sounds/bad.json: /layers: a sound has at most 256 layers"},
        {layers(R"({"wave": "noise"})", 100), "sounds/bad.json: /layers/5: the layers would take more than 16000000 samples to render in all"},
    };
    for (auto& c : cases) {
        try {
            synthesiseClip(c.json, "sounds/bad.json");
            // A wrongly accepted description is recorded and the loop goes on. The text is cut
            // because the generated ones run to thousands of characters.
            ADD_FAILURE() << "accepted " << c.json.substr(0, 200);
        } catch (const LoadError& e) {
            const std::string what = e.what();
            EXPECT_NE(what.find("sounds/bad.json"), std::string::npos) << what;
            EXPECT_NE(what.find(c.expected), std::string::npos) << what;
        }
    }
}

// Writes the smallest 16-bit PCM file: header, format chunk and data chunk. The vector holds
// interleaved samples, so one stereo frame takes two entries. Numbers go out in the machine's own
// byte order, which must be little-endian to match the format.
void writeWav16(const std::filesystem::path& file, int rate, int channels, const std::vector<int16_t>& frames) {
    std::ofstream out(file, std::ios::binary);
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    const uint32_t bytes = uint32_t(frames.size() * 2);
    // The RIFF size counts everything after itself: 4 bytes for "WAVE", 24 for the format chunk, 8
    // for the data chunk's header, then the samples.
    out.write("RIFF", 4), u32(36 + bytes), out.write("WAVE", 4);
    out.write("fmt ", 4), u32(16), u16(1), u16(uint16_t(channels)), u32(uint32_t(rate));
    // Bytes per second, bytes per frame and bits per sample; 8000 Hz stereo gives 32000, 4 and 16.
    u32(uint32_t(rate * channels * 2)), u16(uint16_t(channels * 2)), u16(16);
    out.write("data", 4), u32(bytes);
    out.write(reinterpret_cast<const char*>(frames.data()), bytes);
}

TEST(AudioClip, WavFilesLoadAsMonoAndMissingClipsNameTheirFiles) {
    const auto dir = scratchDir();
    // Stereo 16-bit at 8 kHz: left full scale positive, right silent -> mono about half.
    std::vector<int16_t> frames;
    for (int i = 0; i < 800; ++i) frames.insert(frames.end(), {int16_t(32767), int16_t(0)});
    writeWav16(dir / "sounds" / "beep.wav", 8000, 2, frames);
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // loader looks for it.
    std::ofstream(dir / "sounds" / "junk.wav") << "not a wav file";

    Assets assets(dir);
    registerAudioAssets(assets);
    std::string error;
    auto clip = assets.get<AudioClip>("beep", error);
    ASSERT_TRUE(clip) << error;
    EXPECT_EQ(clip->sampleRate, 8000);
    EXPECT_EQ(clip->samples.size(), 800u);
    EXPECT_NEAR(clip->length(), 0.1f, 1e-4);
    // Averaging the two channels gives (1 + 0) / 2; taking only one of them would give 1 or 0.
    EXPECT_NEAR(clip->samples[400], 0.5f, 0.01f);

    // Cleared before each failing load, so that text left from an earlier one cannot satisfy the
    // checks.
    error.clear();
    EXPECT_FALSE(assets.get<AudioClip>("junk", error));
    EXPECT_NE(error.find("junk.wav"), std::string::npos) << error;
    error.clear();
    EXPECT_FALSE(assets.get<AudioClip>("nothing", error));
    // A clip may come from either kind of file, so the message has to name both that were looked
    // for.
    EXPECT_NE(error.find("nothing.json"), std::string::npos) << error;
    EXPECT_NE(error.find("nothing.wav"), std::string::npos) << error;
    std::filesystem::remove_all(dir);
}

}  // namespace
