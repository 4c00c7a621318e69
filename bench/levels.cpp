// Every puzzle level's solution replay (tests/replays/LevelN.json, whatever levels are there when
// the benchmark starts), played headless through the whole engine as the replay table test plays
// it: the replay's own screen, frame time, seed, starting settings and length. Behaviours,
// physics, UI, audio and the render system preparing every frame on the headless backend.
//
// Reported per level (custom counters):
//   game_s      game time the replay covers
//   wall_ms     wall time it took
//   speedup     game time over wall time: the multiple of real time; the goal is at least 60
//   goal_60x    1 when speedup reaches the goal, else 0
//   won         1 when the replay won the level (the level key reads 1), else 0
// and a last row, Level/All, over every level that ran: the slowest level's speedup
// (min_speedup), how many levels ran, fell short of the goal and won.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <regex>
#include <string>
#include <variant>
#include <vector>

#include "app/CommandLine.h"
#include "app/Game.h"
#include "app/Replay.h"
#include "app/Systems.h"
#include "platform/core/Assets.h"
#include "platform/core/BuildList.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/render/RenderBackend.h"
#include "platform/services/AppServices.h"
#include "platform/services/Random.h"
#include "platform/services/Settings.h"

namespace {

using namespace sy;
using Clock = std::chrono::steady_clock;

const std::filesystem::path kReplays = std::filesystem::path(STICKYARD_SOURCE_ASSETS).parent_path() / "tests/replays";

std::vector<std::string> levelReplays() {
    std::vector<std::string> out;
    const std::regex name("Level[0-9]+");
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(kReplays, ec))
        if (e.path().extension() == ".json" && std::regex_match(e.path().stem().string(), name))
            out.push_back(e.path().stem().string());
    std::sort(out.begin(), out.end(), [](const std::string& a, const std::string& b) {
        return std::stoi(a.substr(5)) < std::stoi(b.substr(5));
    });
    return out;
}

constexpr double kGoal = 60;  // times real time

struct Result {
    std::string level;
    double speedup = 0;
    bool won = false;
};
std::vector<Result> results;

void BM_LevelReplay(benchmark::State& state, const std::string& level) {
    registerAllTypes();
    log::setQuiet(true);
    double wallMs = 0, gameS = 0;
    int won = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Replay replay = Replay::fromFile((kReplays / (level + ".json")).string());
        const ReplayStart& start = replay.start();
        const float dt = start.dt.value_or(1.0f / 60);
        const long long frames = start.frames.value_or(replay.lastFrame() + 1);
        Settings store;
        if (start.settings)
            for (const SettingEntry& entry : *start.settings) {
                if (auto* i = std::get_if<std::int32_t>(&entry.value)) store.setInt(entry.key, *i);
                else if (auto* f = std::get_if<float>(&entry.value)) store.setFloat(entry.key, *f);
                else store.setString(entry.key, std::get<std::string>(entry.value));
            }
        Settings::install(&store);
        Assets assets{STICKYARD_SOURCE_ASSETS};
        BuildList builds;
        std::string error;
        builds.load(std::string(STICKYARD_SOURCE_ASSETS) + "/data/build.json", error);
        input().reset();
        const int width = start.windowWidth.value_or(1280), height = start.windowHeight.value_or(720);
        appServices().setScreenSize(width, height);
        sy::random().seed(start.seed.value_or(1));
        auto engine = std::make_unique<Engine>();
        engine->makeCurrent();
        engine->setAssets(&assets);
        engine->setBuildList(&builds);
        // The replay feeds input first, before any system or behaviour reads it.
        engine->addSystem(replay);
        Options options;
        options.ads = "none";
        auto systems =
            std::make_unique<Systems>(*engine, assets, options, std::make_unique<HeadlessBackend>(width, height), false);
        if (!engine->loadSceneNow(level)) state.SkipWithError("the level does not load");
        state.ResumeTiming();

        const auto begin = Clock::now();
        for (long long i = 0; i < frames; ++i) {
            input().beginFrame();
            engine->frame(dt);
            input().updateAxes(dt);
        }
        wallMs = std::chrono::duration<double, std::milli>(Clock::now() - begin).count();
        gameS = static_cast<double>(frames) * dt;

        state.PauseTiming();
        won = store.getInt(level) == 1 ? 1 : 0;
        engine->unloadAll();
        systems.reset();
        engine->removeSystem(replay);
        engine.reset();
        Settings::install(nullptr);
        state.ResumeTiming();
    }
    const double speedup = wallMs > 0 ? gameS * 1000.0 / wallMs : 0;
    state.counters["game_s"] = gameS;
    state.counters["wall_ms"] = wallMs;
    state.counters["speedup"] = speedup;
    state.counters["goal_60x"] = speedup >= kGoal ? 1 : 0;
    state.counters["won"] = won;
    results.push_back({level, speedup, won == 1});
}

// Runs after every level (benchmarks run in the order they were registered).
void BM_AllLevels(benchmark::State& state) {
    for (auto _ : state) {
    }
    double slowest = 0;
    int shortOfGoal = 0, wins = 0;
    for (size_t i = 0; i < results.size(); ++i) {
        if (i == 0 || results[i].speedup < slowest) slowest = results[i].speedup;
        if (results[i].speedup < kGoal) ++shortOfGoal;
        if (results[i].won) ++wins;
    }
    state.counters["levels"] = static_cast<double>(results.size());
    state.counters["min_speedup"] = slowest;
    state.counters["short_of_60x"] = shortOfGoal;
    state.counters["won"] = wins;
    if (results.empty()) state.SkipWithError("no level replay ran");
}

const bool registered = [] {
    for (const std::string& level : levelReplays())
        benchmark::RegisterBenchmark(("Level/" + level).c_str(), BM_LevelReplay, level)
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Level/All", BM_AllLevels)->Iterations(1);
    return true;
}();

}  // namespace
BENCHMARK_MAIN();
