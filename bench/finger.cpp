// Both finger modes through the whole engine, headless: 18,000 frames of 1/60 s (five minutes)
// each, started at the highest difficulty (the score set past 1500) and with the player out of
// harm's way, so the run never ends: the flyer's finger is far off the screen, and the hanging
// ragdolls' count is set so high that worn chests never end the run. Every group keeps cycling
// through the pool the whole time.
//
// Reported per mode (custom counters):
//   median_ms, p99_ms, worst_ms   wall time of the frames after the first second
//   objects_1min, objects_5min    live scene objects at minutes 1 and 5
//   rss_mb_1min, rss_mb_5min      resident memory at minutes 1 and 5
//   spawns                        groups switched on by the timetable
// Goals: median <= 2 ms, worst <= 8 ms, the same object count and resident memory within 1 MB
// at minutes 1 and 5.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/Game.h"
#include "app/Systems.h"
#include "finger/EventScript.h"
#include "finger/GameController.h"
#include "platform/core/Assets.h"
#include "platform/core/BuildList.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/render/RenderBackend.h"
#include "platform/services/AppServices.h"
#include "platform/services/Random.h"
#include "platform/services/Settings.h"

namespace {

using namespace sy;
using Clock = std::chrono::steady_clock;

double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const size_t i = std::min(v.size() - 1, static_cast<size_t>(p * double(v.size() - 1) + 0.5));
    return v[i];
}

double residentMb() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

int liveObjects(const Engine& engine) {
    int n = 0;
    engine.visitLive([&](SceneObject&) { ++n; }, true);
    return n;
}

void runMode(benchmark::State& state, const std::string& scene) {
    registerAllTypes();
    for (auto _ : state) {
        Settings store;
        Settings::install(&store);
        Engine engine;
        engine.makeCurrent();
        Assets assets(STICKYARD_SOURCE_ASSETS);
        engine.setAssets(&assets);
        BuildList builds;
        std::string error;
        builds.load(std::string(STICKYARD_SOURCE_ASSETS) + "/data/build.json", error);
        engine.setBuildList(&builds);
        appServices().setScreenSize(720, 1280);
        Systems systems(engine, assets, Options{}, std::make_unique<HeadlessBackend>(720, 1280), false);
        sy::random().seed(7);
        input().reset();
        input().pointerMove({-100000, -100000});  // the flyer follows the finger far off the screen
        if (!engine.loadSceneNow(scene)) {
            state.SkipWithError(engine.loadHistory().back()->error.c_str());
            break;
        }
        const float dt = 1.0f / 60;
        engine.frame(dt);
        engine.findFirst<EventScript>()->StartGame();
        engine.frame(dt);
        engine.frame(dt);
        GameController* controller = GameController::Instance.get();
        if (!controller || controller->GameState() != GAMESTATE::PLAY) {
            state.SkipWithError("the run did not begin");
            break;
        }
        controller->SetMovedDistance(1499.6f);  // the next frame scores 1500: the highest level
        if (EventScript* events = engine.findFirst<EventScript>(); events && events->TotalRegdoll > 0)
            events->TotalRegdoll = 1 << 30;

        std::vector<double> frameMs;
        frameMs.reserve(18000);
        int objects1 = 0, objects5 = 0, spawns = 0;
        double rss1 = 0, rss5 = 0;
        SceneObject* lastBorn = nullptr;
        for (int frame = 1; frame <= 18000; ++frame) {
            const auto t0 = Clock::now();
            engine.frame(dt);
            const double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
            if (frame > 60) frameMs.push_back(ms);
            if (controller->m_lastBornEnemy.get() != lastBorn) {
                lastBorn = controller->m_lastBornEnemy.get();
                ++spawns;
            }
            if (frame == 3600) objects1 = liveObjects(engine), rss1 = residentMb();
            if (frame == 18000) objects5 = liveObjects(engine), rss5 = residentMb();
        }
        if (controller->GameState() != GAMESTATE::PLAY) state.SkipWithError("the run ended");
        state.counters["level"] = controller->Level();
        state.counters["median_ms"] = percentile(frameMs, 0.5);
        state.counters["p99_ms"] = percentile(frameMs, 0.99);
        state.counters["worst_ms"] = percentile(frameMs, 1.0);
        state.counters["objects_1min"] = objects1;
        state.counters["objects_5min"] = objects5;
        state.counters["rss_mb_1min"] = rss1;
        state.counters["rss_mb_5min"] = rss5;
        state.counters["spawns"] = spawns;
        engine.unloadAll();
        Settings::install(nullptr);
    }
    appServices().setScreenSize(1280, 720);
}

void BM_FlyMod(benchmark::State& state) { runMode(state, "FlyMod"); }
void BM_CrushMod(benchmark::State& state) { runMode(state, "Crush Mod"); }
BENCHMARK(BM_FlyMod)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CrushMod)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
