// Parsing big hostile-sized files, text already in memory (the disk does not blur the figures).
//   Replay/<events>     a replay of that many pointer, key and axis events, parsed and read
//   Replay32MB          a replay of 32 MB, the largest a replay file may be; goal: at most 1 s
//   AnimationKeys/<n>   an animation with one track of n keys, parsed and read
//   SoundLayers/<n>     a sound of n short layers, parsed, read and rendered
//   ParseOnly32MB       the JSON reader alone on the 32 MB replay
#include <benchmark/benchmark.h>

#include <string>

#include "app/Replay.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Json.h"
#include "platform/render/animation/AnimationClip.h"

namespace {

using namespace sy;

std::string replayText(long long events, std::size_t minBytes = 0) {
    std::string out = R"({"scene": "MainMenu", "seed": 7, "events": [)";
    for (long long i = 0; i < events || out.size() < minBytes; ++i) {
        const long long frame = i / 4 + 1;
        if (i) out += ",\n";
        switch (i % 4) {
            case 0: out += R"({"frame": )" + std::to_string(frame) + R"(, "pointer": "down", "x": 640.5, "y": 360})"; break;
            case 1: out += R"({"frame": )" + std::to_string(frame) + R"(, "pointer": "held", "id": 1, "x": 700, "y": 361.25})"; break;
            case 2: out += R"({"frame": )" + std::to_string(frame) + R"(, "key": "G", "action": "down"})"; break;
            default: out += R"({"frame": )" + std::to_string(frame) + R"(, "axis": "Horizontal", "value": -0.5})"; break;
        }
    }
    return out + "]}";
}

// Just under the 32 MB a file may hold.
const std::string& replay32MB() {
    static const std::string text = [] {
        std::string t = replayText(0, (32u << 20) - 100);
        return t;
    }();
    return text;
}

void Replay_(benchmark::State& state) {
    const std::string text = replayText(state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(Replay::fromText(text, "bench.json").events().size());
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(Replay_)->Name("Replay")->Arg(200000)->Arg(1000000)->Unit(benchmark::kMillisecond);

void Replay32MB(benchmark::State& state) {
    const std::string& text = replay32MB();
    std::size_t events = 0;
    for (auto _ : state) benchmark::DoNotOptimize(events = Replay::fromText(text, "bench.json").events().size());
    state.counters["events"] = double(events);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(Replay32MB)->Unit(benchmark::kMillisecond);

void ParseOnly32MB(benchmark::State& state) {
    const std::string& text = replay32MB();
    JsonLimits limits;
    limits.maxArrayLength = limits.maxValues = 1u << 30;
    for (auto _ : state) benchmark::DoNotOptimize(parseJsonText(text, "bench.json", limits).size());
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(ParseOnly32MB)->Unit(benchmark::kMillisecond);

void AnimationKeys(benchmark::State& state) {
    std::string text = R"({"tracks": [{"path": "", "property": "Position", "keys": [)";
    for (int64_t i = 0; i < state.range(0); ++i)
        text += (i ? ", " : "") + std::string(R"({"time": )") + std::to_string(i * 0.01) + R"(, "value": [1, 2]})";
    text += "]}]}";
    for (auto _ : state) {
        const Json j = parseJsonText(text, "bench.json");
        LoadContext c("bench.json", nullptr);
        AnimationClip clip;
        Codec<AnimationClip>::read(clip, j, c);
        benchmark::DoNotOptimize(clip.validate());
    }
}
BENCHMARK(AnimationKeys)->Arg(100000)->Unit(benchmark::kMillisecond);

void SoundLayers(benchmark::State& state) {
    std::string text = R"({"duration": 0.01, "layers": [)";
    for (int64_t i = 0; i < state.range(0); ++i) text += (i ? ", " : "") + std::string(R"({"wave": "sine", "freq": 440})");
    text += "]}";
    for (auto _ : state) benchmark::DoNotOptimize(synthesiseClip(text, "bench.json").samples.size());
}
BENCHMARK(SoundLayers)->Arg(256)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
