// The infinite mode: how long a run takes to start and to move from one round to the next, and
// every pool round's solution replay played through the whole headless engine.
//
//   InfiniteMode/StartRun     loading the scene for a new run (the draw, the round's pieces,
//                             the HUD) and its first frame; the goal is at most 100 ms
//   InfiniteMode/NextRound    the same for the next round of a run under way; goal 100 ms
//   InfiniteMode/Solution/rN  a round's solution replay, to the win and into the next round;
//                             counter won = 1 when it raised "inf_Score" to 1
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/Game.h"
#include "app/Replay.h"
#include "app/Systems.h"
#include "levels/infinite/InfiniteDirector.h"
#include "levels/infinite/InfiniteRun.h"
#include "platform/core/Assets.h"
#include "platform/core/BuildList.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/render/RenderBackend.h"
#include "platform/services/AppServices.h"
#include "platform/services/Random.h"
#include "platform/services/Settings.h"
#include "shell/StoredKeys.h"

namespace {

using namespace sy;
namespace fs = std::filesystem;

const fs::path kSolutions = fs::path(STICKYARD_SOURCE_ASSETS).parent_path() / "tests/replays/infinite";
constexpr float kDt = 1.0f / 60;

// One headless game over the shipped assets, optionally fed by a replay.
struct Game {
    Settings store;
    Assets assets{STICKYARD_SOURCE_ASSETS};
    BuildList builds;
    std::unique_ptr<Engine> engine;
    std::unique_ptr<Systems> systems;
    std::unique_ptr<Replay> replay;

    explicit Game(const fs::path& replayFile = {}) {
        registerAllTypes();
        log::setQuiet(true);
        Settings::install(&store);
        std::string error;
        builds.load(std::string(STICKYARD_SOURCE_ASSETS) + "/data/build.json", error);
        input().reset();
        appServices().setScreenSize(1280, 720);
        sy::random().seed(1);
        InfiniteRun::current() = {};
        engine = std::make_unique<Engine>();
        engine->makeCurrent();
        engine->setAssets(&assets);
        engine->setBuildList(&builds);
        if (!replayFile.empty()) {
            replay = std::make_unique<Replay>(Replay::fromFile(replayFile.string()));
            engine->addSystem(*replay);
        }
        Options options;
        options.ads = "none";
        systems = std::make_unique<Systems>(*engine, assets, options, std::make_unique<HeadlessBackend>(1280, 720), false);
    }
    ~Game() {
        engine->unloadAll();
        systems.reset();
        if (replay) engine->removeSystem(*replay);
        engine.reset();
        Settings::install(nullptr);
    }
    void frame() {
        input().beginFrame();
        engine->frame(kDt);
        input().updateAxes(kDt);
    }
};

void BM_Load(benchmark::State& state, bool continuing) {
    Game game;
    if (!game.engine->loadSceneNow("InfiniteMode")) state.SkipWithError("InfiniteMode does not load");
    game.frame();
    int round = 0;
    for (auto _ : state) {
        InfiniteRun::current().continuing = continuing;
        if (continuing) InfiniteRun::current().roundsWon = ++round % 40;  // through every tier
        game.engine->loadSceneNow("InfiniteMode");
        game.frame();
    }
    state.counters["goal_ms"] = 100;
}

void BM_Solution(benchmark::State& state, const std::string& name) {
    int won = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const fs::path file = kSolutions / (name + ".json");
        nlohmann::json data = nlohmann::json::parse(std::ifstream(file));
        auto game = std::make_unique<Game>(file);
        game->store.setInt(InfiniteDirector::kStartRoundKey, data["settings"][InfiniteDirector::kStartRoundKey]["value"].get<int>());
        if (!game->engine->loadSceneNow("InfiniteMode")) state.SkipWithError("InfiniteMode does not load");
        state.ResumeTiming();
        const long long frames = data["frames"].get<long long>();
        for (long long i = 0; i < frames; ++i) game->frame();
        state.PauseTiming();
        won = game->store.getInt(keys::InfScore) == 1 ? 1 : 0;
        game.reset();
        state.ResumeTiming();
    }
    state.counters["won"] = won;
    if (!won) state.SkipWithError("the solution does not win its round");
}

const bool registered = [] {
    benchmark::RegisterBenchmark("InfiniteMode/StartRun", BM_Load, false)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("InfiniteMode/NextRound", BM_Load, true)->Unit(benchmark::kMillisecond);
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(kSolutions, ec))
        if (e.path().extension() == ".json") names.push_back(e.path().stem().string());
    std::sort(names.begin(), names.end());
    for (const std::string& n : names)
        benchmark::RegisterBenchmark(("InfiniteMode/Solution/" + n).c_str(), BM_Solution, n)
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
    return true;
}();

}  // namespace
BENCHMARK_MAIN();
