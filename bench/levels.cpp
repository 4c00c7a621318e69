// Every puzzle level's solution replay (tests/replays/LevelN.json), played headless through the
// whole engine for 60 s of game time at 1/60 s frames: behaviours, physics, UI, audio and the
// render system preparing every frame on the headless backend.
//
// Reported per level (custom counters):
//   wall_ms_per_60s   wall time for the 60 s of game time; the goal is at most 1000 ms (60× real time)
//   speedup           game time over wall time
//   won               1 when the replay won the level (the level key reads 1), else 0
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <regex>
#include <string>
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

void BM_LevelReplay(benchmark::State& state, const std::string& level) {
    registerAllTypes();
    log::setQuiet(true);
    constexpr float kDt = 1.0f / 60;
    constexpr int kFrames = 3600;  // 60 s of game time
    double wallMs = 0;
    int won = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Settings store;
        Settings::install(&store);
        Assets assets{STICKYARD_SOURCE_ASSETS};
        BuildList builds;
        std::string error;
        builds.load(std::string(STICKYARD_SOURCE_ASSETS) + "/data/build.json", error);
        input().reset();
        appServices().setScreenSize(1280, 720);
        sy::random().seed(1);
        auto engine = std::make_unique<Engine>();
        engine->makeCurrent();
        engine->setAssets(&assets);
        engine->setBuildList(&builds);
        // The replay feeds input first, before any system or behaviour reads it.
        Replay replay = Replay::fromFile((kReplays / (level + ".json")).string());
        engine->addSystem(replay);
        Options options;
        options.ads = "none";
        auto systems = std::make_unique<Systems>(*engine, assets, options, std::make_unique<HeadlessBackend>(1280, 720), false);
        if (!engine->loadSceneNow(level)) state.SkipWithError("the level does not load");
        state.ResumeTiming();

        const auto start = Clock::now();
        for (int i = 0; i < kFrames; ++i) {
            input().beginFrame();
            engine->frame(kDt);
            input().updateAxes(kDt);
        }
        wallMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();

        state.PauseTiming();
        won = store.getInt(level) == 1 ? 1 : 0;
        engine->unloadAll();
        systems.reset();
        engine->removeSystem(replay);
        engine.reset();
        Settings::install(nullptr);
        state.ResumeTiming();
    }
    state.counters["wall_ms_per_60s"] = wallMs;
    state.counters["speedup"] = wallMs > 0 ? 60000.0 / wallMs : 0;
    state.counters["won"] = won;
}

const bool registered = [] {
    for (const std::string& level : levelReplays())
        benchmark::RegisterBenchmark(("Level/" + level).c_str(), BM_LevelReplay, level)
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
    return true;
}();

}  // namespace
BENCHMARK_MAIN();
