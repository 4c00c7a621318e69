// Sprite loading: every shape sprite in assets/sprites parsed and rasterised from its JSON text
// (the file is read once, before timing, so the disk does not blur the figures).
//   AllSprites      the whole set, as a cold start of the game would load it.
//   Sprite/<id>     one sprite at a time; at the end the five slowest are listed, since one big
//                   layered picture (the menu background) can outweigh all the small parts.
// Run with --benchmark_filter=AllSprites for the total alone. With --benchmark_repetitions the
// first figure is the higher one: the pictures' memory still comes fresh from the system (page
// faults), as at a cold start of the game, until the allocator starts keeping it.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "platform/render/Sprite.h"

namespace {

using namespace sy;

struct SpriteSource {
    std::string id;
    std::filesystem::path file;
    std::string text;
};

std::vector<SpriteSource> readSprites() {
    const std::filesystem::path root = std::filesystem::path(STICKYARD_SOURCE_ASSETS) / "sprites";
    std::vector<SpriteSource> out;
    for (const auto& e : std::filesystem::recursive_directory_iterator(root)) {
        if (e.path().extension() != ".json") continue;
        auto rel = std::filesystem::relative(e.path(), root);
        rel.replace_extension();
        std::ifstream in(e.path(), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        out.push_back({rel.generic_string(), e.path(), text.str()});
    }
    std::sort(out.begin(), out.end(), [](const SpriteSource& a, const SpriteSource& b) { return a.id < b.id; });
    return out;
}

const std::vector<SpriteSource>& sprites() {
    static const std::vector<SpriteSource> all = readSprites();
    return all;
}

bool load(const SpriteSource& s, benchmark::State& state) {
    std::string error;
    auto sprite = spriteFromJson(s.id, s.text, s.file, error);
    if (!sprite) {
        state.SkipWithError((s.id + ": " + error).c_str());
        return false;
    }
    benchmark::DoNotOptimize(sprite->image().pixels.data());
    return true;
}

void BM_AllSprites(benchmark::State& state) {
    std::int64_t pixels = 0;
    for (auto _ : state) {
        for (const SpriteSource& s : sprites())
            if (!load(s, state)) return;
    }
    for (const SpriteSource& s : sprites()) {
        std::string error;
        if (auto sprite = spriteFromJson(s.id, s.text, s.file, error)) pixels += sprite->pixelWidth() * sprite->pixelHeight();
    }
    state.counters["sprites"] = double(sprites().size());
    state.counters["pixels"] = double(pixels);
}

// Prints the usual table, then the five slowest single sprites.
class SlowestReporter : public benchmark::ConsoleReporter {
public:
    // Colours only on a terminal, so a saved run reads as plain text.
    SlowestReporter() : ConsoleReporter(isatty(fileno(stdout)) ? OO_Defaults : OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            const std::string name = r.benchmark_name();
            if (r.run_type != Run::RT_Iteration || r.error_occurred || name.rfind("Sprite/", 0) != 0) continue;
            // Milliseconds whatever the unit of the run.
            const double ms = r.GetAdjustedRealTime() * benchmark::GetTimeUnitMultiplier(benchmark::kMillisecond) /
                              benchmark::GetTimeUnitMultiplier(r.time_unit);
            // "Sprite/<id>/min_time:0.100" -> "<id>".
            std::string id = name.substr(7);
            id = id.substr(0, id.find("/min_time:"));
            times_.push_back({id, ms});
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        if (times_.empty()) return;
        std::sort(times_.begin(), times_.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
        double sum = 0;
        for (const auto& t : times_) sum += t.second;
        std::printf("\nSum of single sprites: %.3f ms over %zu sprites. Slowest five:\n", sum, times_.size());
        for (size_t i = 0; i < times_.size() && i < 5; ++i)
            std::printf("  %-40s %9.3f ms\n", times_[i].first.c_str(), times_[i].second);
    }

private:
    std::vector<std::pair<std::string, double>> times_;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::RegisterBenchmark("AllSprites", BM_AllSprites)->Unit(benchmark::kMillisecond);
    for (const SpriteSource& s : sprites()) {
        // Short runs: 170 sprites at the default half second each would take minutes.
        benchmark::RegisterBenchmark(("Sprite/" + s.id).c_str(), [&s](benchmark::State& state) {
            for (auto _ : state)
                if (!load(s, state)) return;
        })->Unit(benchmark::kMicrosecond)->MinTime(0.1);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    SlowestReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
