// Stored settings at start: a file of many rows opened (integrity check, schema check, every row
// read) and shown in the headless report. Goal: 50,000 rows open and report in at most 0.2 s.
//   OpenAndReport/<rows>   both, as a headless start and exit do
//   Open/<rows>            the store alone
// The file is made once per size before timing, in a scratch folder removed at the end.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include <stdlib.h>

#include "app/Report.h"
#include "platform/core/Engine.h"
#include "platform/services/Settings.h"

namespace {

using namespace sy;

struct ScratchFolder {
    std::filesystem::path path;
    ScratchFolder() {
        char pattern[] = "/tmp/sy-bench-settings-XXXXXX";
        path = mkdtemp(pattern);
    }
    ~ScratchFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

std::filesystem::path storeOf(int rows) {
    static ScratchFolder folder;
    const auto file = folder.path / ("settings-" + std::to_string(rows) + ".db");
    if (!std::filesystem::exists(file)) {
        Settings s(file);
        // The three kinds of value a player's progress holds: counters, scores and names.
        for (int i = 0; i < rows; ++i) {
            const std::string key = "Level" + std::to_string(i);
            if (i % 3 == 0) s.setInt(key, i);
            else if (i % 3 == 1) s.setFloat(key, i * 0.5f);
            else s.setString(key, "won in " + std::to_string(i) + " moves");
        }
    }
    return file;
}

void Open(benchmark::State& state) {
    const auto file = storeOf(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        Settings s(file);
        benchmark::DoNotOptimize(s.entries().size());
    }
}
BENCHMARK(Open)->Arg(50000)->Unit(benchmark::kMillisecond);

void OpenAndReport(benchmark::State& state) {
    const auto file = storeOf(static_cast<int>(state.range(0)));
    Engine engine;
    for (auto _ : state) {
        Settings s(file);
        benchmark::DoNotOptimize(runReport(engine, s, 0).size());
    }
}
BENCHMARK(OpenAndReport)->Arg(1000)->Arg(50000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
