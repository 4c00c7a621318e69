// The sandbox through the whole engine, headless (the headless renderer and the scene's camera,
// physics, UI, audio): the "Main" scene on map 1, N stick figures and N/4 props spawned one every tenth of
// a second at the spawn point as the item buttons spawn them, then a car driving into the pile
// and a blast every 3 s, for 4 s of game time at 60 frames per second.
//
// Reported per N (custom counters; run with --benchmark_repetitions=3 for min and median):
//   median_ms, p99_ms, worst_ms  processor time of the measured frames
//   physics_ms                   median time of the frame's fixed physics steps
//   frame_over_physics           median frame over median physics (goal <= 1.5)
//   asleep                       share of dynamic bodies asleep at the end
//   spawn_ms                     median processor time of one figure spawn (goal <= 0.5)
// BM_Sandbox/N/0 is the same run with sleeping switched off; at 200 figures the sleep goal is
// the median frame with sleeping <= 0.5 x the one without. BM_SandboxSleepRatio/200 measures
// that ratio against the machine's drift: four runs in one process, sleeping on, off, off, on,
// and sleep_ratio = the sum of the two medians with over the sum of the two without.
// SY_PERF_CTL=<fifo> writes "enable" and "disable" to a profiler's control fifo around the
// measured frames (perf record -D -1 --control=fifo:<fifo>), so a profile holds those alone.
// BM_SandboxSleepRatio/200 measured 25 Dec (default preset), sleep_ratio run by run: 0.34,
// 0.74 before the heap went on large pages; 0.67, 0.40, 0.54, 0.93, 0.41 with them. Within a
// run the two sleeping halves mostly agree (5.56 / 5.65, 7.07 / 7.66 ms) while the two not
// sleeping do not (19.1 / 8.9, 25.9 / 8.4 ms, same outcome): 1900 awake bodies are far more
// sensitive to how the machine and its memory behave that minute. The measured frames by perf
// (sleeping): Box2D 71 %.
//
// Measured here (default build, processor time, another engineer building alongside), three
// runs, min / median (the runs' outcomes are identical; only the machine's speed varies):
//   N = 20:  median 0.77/0.89 ms (0.75/0.92 without sleeping), 99th percentile 1.66/1.92,
//            worst 1.79/2.04, frame over physics 1.16/1.19.
//   N = 100: median 5.3/6.2 ms, 99th percentile 8.7/12.5, worst 9.6/14.0, frame over physics
//            1.10/1.11, 31 % asleep at the end.
//   N = 200: median 8.1/11.3 ms, without sleeping 20.6/23.6; with over without, run by run,
//            0.34, 0.69, 0.34; over eleven runs of builds with these same outcomes (the last
//            ones on a quiet machine, others with builds alongside, some with the two halves in
//            separate processes) 0.28-0.80, median 0.51 (before bodies of a heap were held
//            still: 0.90-1.23); 99th percentile 19.5/20.1 (24.4/36.5 without), worst 21.9/22.2
//            (25.6/37.2); frame over physics 1.10/1.11; 60 % asleep at the end (0.25 % before).
//   N = 300: median 22.2/24.4 ms, 99th percentile 43.2/44.5, worst 43.7/53.3, frame over
//            physics 1.07, 33 % asleep.
//   One figure's spawn: 0.13-0.16 ms.
// The measured 4 s begin 1 s after the last of 250 spawns landed on a heap about 36 units wide
// and 15 high, all one group of touching bodies that Box2D would wake as one and that never
// rests whole (limbs slide, figures still trying to stand push). Bodies of it that rest are
// held still on their own (PhysicsSettings::heapSleepBodies): about 55 % of them at the
// window's start, a blast 1.5 s in lets go of most of the middle, and 60-65 % are held again
// by the end. Of those awake, most move slower than 0.15 units/s but not slowly enough over a
// whole half-second window to count as resting; about a quarter are figures still pushing
// themselves up, which are never held.
// Before fast parts stopped being swept against other moving bodies, a figure spawned into the
// one before hung there with it, the cloud at the spawn point touching itself everywhere
// (hundreds of contacts per part), and Box2D's pair search took the step: N = 20 ran at
// 7.1 ms a frame, N = 100 at 569 ms, and 200 and 300 never ended.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <chrono>
#include <ctime>
#include <map>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/Game.h"
#include "app/Systems.h"
#include "platform/core/Assets.h"
#include "platform/core/BuildList.h"
#include "platform/core/Engine.h"
#include "platform/core/EngineSystem.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/RenderBackend.h"
#include "platform/services/AppServices.h"
#include "platform/services/Random.h"
#include "platform/services/Settings.h"
#include "sandbox/Manger.h"
#include "sandbox/carController.h"

namespace {

using namespace sy;
// This thread's processor time: on a machine shared with other builds, wall time counts the
// time they ran (it drifted by 2x between runs here, and swamped the sleep ratio).
struct ThreadClock {
    using duration = std::chrono::nanoseconds;
    using rep = duration::rep;
    using period = duration::period;
    using time_point = std::chrono::time_point<ThreadClock>;
    static constexpr bool is_steady = true;
    static time_point now() {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return time_point(duration(rep(t.tv_sec) * 1000000000 + rep(t.tv_nsec)));
    }
};
using Clock = ThreadClock;

double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const size_t i = std::min(v.size() - 1, static_cast<size_t>(p * double(v.size() - 1) + 0.5));
    return v[i];
}

// Brackets the physics world's fixed steps: added just before and just after it.
struct StepClock : EngineSystem {
    bool start;
    Clock::time_point* began;
    double* total;
    StepClock(bool s, Clock::time_point* b, double* t) : start(s), began(b), total(t) {}
    void onFixedStep(Engine&, float) override {
        if (start) *began = Clock::now();
        else *total += std::chrono::duration<double, std::milli>(Clock::now() - *began).count();
    }
};

constexpr int kFigureItem = 0;  // the skinnable figure
constexpr int kCarItem = 9;
constexpr int kProps[] = {1, 3, 5, 6};  // crate, ball, sword, hammer
constexpr float kDt = 1.0f / 60;

using Counters = std::map<std::string, double>;

// Writes a command to the profiler's control fifo named by SY_PERF_CTL, if any.
void tellProfiler(const char* command) {
    const char* ctl = std::getenv("SY_PERF_CTL");
    if (!ctl) return;
    if (FILE* f = std::fopen(ctl, "w")) {
        std::fputs(command, f);
        std::fclose(f);
    }
}

// One run with n figures (and n/4 props), sleeping on or off, its figures by name; `error` is
// set when the scene cannot be run.
Counters runSandbox(int n, bool sleeping, std::string& failure) {
    Counters counters;
    do {
        Settings store;
        Settings::install(&store);
        store.setInt("First Time", 1);
        Engine engine;
        engine.makeCurrent();
        Assets assets(STICKYARD_SOURCE_ASSETS);
        engine.setAssets(&assets);
        BuildList builds;
        std::string error;
        builds.load(std::string(STICKYARD_SOURCE_ASSETS) + "/data/build.json", error);
        engine.setBuildList(&builds);
        appServices().setScreenSize(1280, 720);
        Options options;
        options.ads = "none";
        Systems systems(engine, assets, options, std::make_unique<HeadlessBackend>(1280, 720), false);
        systems.physics().setAllowSleeping(sleeping);
        Clock::time_point began;
        double physicsMs = 0;
        StepClock before(true, &began, &physicsMs), after(false, &began, &physicsMs);
        engine.removeSystem(systems.physics());
        engine.addSystem(before);
        engine.addSystem(systems.physics());
        engine.addSystem(after);
        sy::random().seed(7);
        input().reset();
        if (!engine.loadSceneNow("Main")) {
            failure = engine.loadHistory().back()->error;
            break;
        }
        engine.frame(kDt);
        Manger* m = Manger::intence.get();
        if (!m) {
            failure = "no manager";
            break;
        }

        // One spawn every tenth of a second, as a player tapping an item button fast would: each
        // lands on the spawn point over the last one, which has fallen a little by then.
        std::vector<double> spawnMs;
        const auto started = Clock::now();
        const int props = n / 4;
        int figures = 0, propsMade = 0;
        while (figures < n || propsMade < props) {
            for (int k = 0; k < 1; ++k) {
                if (figures < n) {
                    const auto t0 = Clock::now();
                    m->SpawnThisItem(kFigureItem, figures % 5);
                    spawnMs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
                    ++figures;
                } else if (propsMade < props) {
                    m->SpawnThisItem(kProps[propsMade % 4], 0);
                    ++propsMade;
                }
            }
            for (int f = 0; f < 6; ++f) engine.frame(kDt);
            if (std::getenv("SY_BENCH_TRACE") && (figures + propsMade) % 10 == 0)
                std::fprintf(stderr, "spawned %d at %.1f s\n", figures + propsMade,
                             std::chrono::duration<double>(Clock::now() - started).count());
        }
        for (int f = 0; f < 60; ++f) engine.frame(kDt);

        SceneObject* car = m->SpawnThisItem(kCarItem, 0);
        car->setPosition({-22, 1.5f, 0});
        m->ChangeMainPlayer(car);
        car->get<carController>()->setEnabled(true);
        car->get<carController>()->Right();
        SceneObject* blast = assets.templateRoot("effects/blast");

        std::vector<double> frameMs, stepMs;
        tellProfiler("enable\n");
        const int frames = 4 * 60;
        for (int f = 0; f < frames; ++f) {
            if (f % 180 == 90) instantiate(*blast, Vec3{sy::random().range(-6.0f, 6.0f), 1.0f, 0}, Quat{1, 0, 0, 0});
            physicsMs = 0;
            const auto t0 = Clock::now();
            engine.frame(kDt);
            frameMs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
            stepMs.push_back(physicsMs);
            if (std::getenv("SY_BENCH_TRACE") && f % 20 == 0) {
                int dyn = 0, slept = 0;
                for (RigidBody* b : engine.findAll<RigidBody>()) {
                    if (b->bodyType() != BodyType::Dynamic || !b->inWorld()) continue;
                    ++dyn;
                    slept += b->isAwake() ? 0 : 1;
                }
                int buckets[5] = {0, 0, 0, 0, 0};
                for (RigidBody* b : engine.findAll<RigidBody>()) {
                    if (b->bodyType() != BodyType::Dynamic || !b->inWorld() || !b->isAwake()) continue;
                    const float v = glm::length(b->velocity());
                    buckets[v < 0.15f ? 0 : v < 0.5f ? 1 : v < 1 ? 2 : v < 3 ? 3 : 4]++;
                }
                std::fprintf(stderr, "window frame %d: %.1f ms (physics %.1f), %d of %d asleep; awake by speed <.15 %d <.5 %d <1 %d <3 %d more %d\n", f, frameMs.back(), physicsMs, slept, dyn, buckets[0], buckets[1], buckets[2], buckets[3], buckets[4]);
            }
        }
        tellProfiler("disable\n");
        int bodies = 0, asleep = 0;
        for (RigidBody* b : engine.findAll<RigidBody>()) {
            if (b->bodyType() != BodyType::Dynamic || !b->inWorld()) continue;
            ++bodies;
            asleep += b->isAwake() ? 0 : 1;
        }
        const double median = percentile(frameMs, 0.5), physics = percentile(stepMs, 0.5);
        counters["median_ms"] = median;
        counters["p99_ms"] = percentile(frameMs, 0.99);
        counters["worst_ms"] = percentile(frameMs, 1.0);
        counters["physics_ms"] = physics;
        counters["frame_over_physics"] = physics > 0 ? median / physics : 0;
        counters["asleep"] = bodies ? double(asleep) / bodies : 0;
        counters["spawn_ms"] = percentile(spawnMs, 0.5);
        counters["bodies"] = bodies;
        engine.unloadAll();
        engine.removeSystem(after);
        engine.removeSystem(before);
        Settings::install(nullptr);
    } while (false);
    return counters;
}

void BM_Sandbox(benchmark::State& state) {
    registerAllTypes();
    log::setQuiet(true);
    for (auto _ : state) {
        std::string failure;
        const Counters c = runSandbox(static_cast<int>(state.range(0)), state.range(1) != 0, failure);
        if (!failure.empty()) {
            state.SkipWithError(failure.c_str());
            break;
        }
        for (const auto& [name, value] : c) state.counters[name] = value;
    }
}

// The sleep goal's ratio (median frame with sleeping over the median without) at n figures,
// with the machine's drift (up to 2x within minutes here) cancelled as far as one process can:
// the halves run on, off, off, on, and the ratio is that of the sums.
void BM_SandboxSleepRatio(benchmark::State& state) {
    registerAllTypes();
    log::setQuiet(true);
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        std::string failure;
        double on = 0, off = 0;
        int k = 0;
        for (const bool sleeping : {true, false, false, true}) {
            const Counters c = runSandbox(n, sleeping, failure);
            if (!failure.empty()) break;
            (sleeping ? on : off) += c.at("median_ms");
            const std::string half = std::string(sleeping ? "on_" : "off_") + std::to_string(++k);
            state.counters["median_" + half] = c.at("median_ms");
            state.counters["physics_" + half] = c.at("physics_ms");
            state.counters["bodies_" + half] = c.at("bodies");
            state.counters["asleep_" + half] = c.at("asleep");
        }
        if (!failure.empty()) {
            state.SkipWithError(failure.c_str());
            break;
        }
        state.counters["sleep_ratio"] = off > 0 ? on / off : 0;
    }
}
BENCHMARK(BM_Sandbox)
    ->Args({20, 1})->Args({20, 0})->Args({100, 1})->Args({200, 1})->Args({300, 1})->Args({200, 0})
    ->Iterations(1)->Unit(benchmark::kMillisecond)
    ->ComputeStatistics("min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); });
BENCHMARK(BM_SandboxSleepRatio)->Arg(200)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
