// N sandbox ragdolls (free, dynamic parts on hinges, balance, wear) dropped in eight waves onto
// a ground, then struck by an explosion every 3 seconds, through the whole engine: behaviours,
// physics, transform sync, the UI and audio systems, and a main camera over the middle of the
// field, so the render system prepares and draws every frame on the headless backend.
//
// Reported per run (custom counters; milliseconds of this thread's processor time unless named
// otherwise):
//   median_ms, p99_ms, worst_ms    over every frame of the run
//   worst_blast_ms                 worst frame within 0.25 s after an explosion appeared
//   frame_over_physics             total time of the whole frames / total time inside Box2D's
//                                  own world step over the same frames
//   ours_us_per_ragdoll_step       (whole frames - Box2D's step) / steps / N, microseconds: the
//                                  game's and our layer's share, which should not grow with N
//   box2d_us_per_ragdoll_step      Box2D's step / steps / N, microseconds
//   asleep_10s ... asleep_30s      share of the dynamic bodies asleep at that time
//
// BM_RagdollGrowth: ours_us_per_ragdoll_step at 400 over the same at 50, in one process with the
// run at 400 between two at 50 (compared with their mean), so that the machine's drift between
// the runs counts less; ours_50_before, ours_400 and ours_50_after are the runs' own figures.
//
// BM_SettledHeap/N: N dead figures (balance off) and N/2 rocks dropped in a heap and left alone,
// through the same engine and templates: awake_ms (mean frame over the first 2 s), from10s_ms
// (10 to 15 s) and settled_ms (20 to 25 s), their ratios to awake_ms, and the share asleep at
// 10, 15 and 20 s. Nothing is forced to sleep.
// Frames are 1/60 s with a 40 ms hitch every 25th frame, so they hold 0, 1 or 2 physics steps.
//
// Measured 25 Dec (ci preset, on a 15-core machine shared with other builds; three runs of each
// build interleaved in the same minutes, min / median), N = 50, 100, 200, 400:
//   frame_over_physics         1.43/1.44   1.42/1.44   1.34/1.35   1.23/1.23
//   ours_us_per_ragdoll_step   3.11/3.13   3.42/3.72   5.32/7.94   8.96/9.69
//   median_ms                  0.50/0.51   1.15/1.18   4.28/6.02   20.3/20.5
//   p99_ms                     1.16/1.16   2.79/2.83   9.46/14.7   50.3/54.2
//   worst_ms                   3.20/3.32   4.31/4.86   14.8/19.9   57.2/72.7
// The same tree without culling sprites from their local poses, drawing layers with their
// parent's matrix, the lazy covered-area figure and the prefetching render and update walks:
// frame_over_physics 1.55/1.57, 1.55/1.57, 1.41/1.44, 1.27/1.27; ours 5.15/5.32, 5.74/6.64,
// 5.77/8.20, 10.0/11.0.
//
// The physics passes (sync, fast-body check, rest test, write-back, queued pushes) measured
// 2026-12-25 (ci preset, 15-core VM shared with other engineers' builds;
// three runs interleaved with a build of the same tree without the physics-pass work, min /
// median; N = 400 moves by up to 2x with the load on the shared cache):
//   N    ours us/ragdoll/step   box2d us/ragdoll/step   frame/physics   median / p99 / worst ms
//   50   3.74/3.75 -> 3.10/5.13  7.5/7.6 -> 7.1/10.7     1.50 -> 1.48    0.55 / 1.28 / 3.2 -> 0.77 / 1.8 / 4.8
//   100  3.78/4.06 -> 3.14/5.84  8.0/8.3 -> 7.6/12.5     1.49 -> 1.47    1.22 / 2.8 / 4.6 -> 1.70 / 4.4 / 8.5
//   200  6.40/7.18 -> 4.62/5.07  15.5/16.2 -> 13.7/16.0  1.44 -> 1.32    4.42 / 11.9 / 16.7 -> 4.35 / 10.4 / 13.8
//   400  11.97/13.24 -> 6.70/6.77 41.5/43.7 -> 41.7/42.0 1.30 -> 1.16    22.8 / 60.7 / 80.5 -> 21.0 / 47.8 / 67.4
// (the second runs at 50 and 100 caught a busy minute: their box2d figure rose alike). Ours at
// 400 over ours at 50, run by run: 2.8-3.5 before, 1.29-2.16 after (1.29-1.45 in six of nine
// runs). Part of the growth is the workload: the field is 200 units wide whatever N is, so at
// 400 the figures lie in one another's heaps; over a field 8x wider (measured with an earlier
// build of this work, not a setting of this program), N = 400 costs 15-17 us in
// Box2D (26-31 on this field, same run) and 6.3-7.2 on our side (7.5-8.0), the rest being
// memory: 4800 bodies' objects, Box2D bodies and contacts no longer fit the cache.
//
// The sync skipping bodies whose objects raised no write, Balance's updates fetched ahead,
// the update lists' binary search and the swept-body pass fetched ahead, measured 25 Dec
// (default preset, same shared machine; six runs of each build interleaved, min / median;
// N = 50, 100, 200, 400; holding resting bodies of big heaps still, which landed the same
// hour, is in neither build):
//   ours_us_per_ragdoll_step   2.98/3.48 -> 2.97/3.71   2.83/3.67 -> 2.93/3.35
//                              4.48/5.29 -> 3.60/5.13   6.28/7.25 -> 5.47/6.14
//   frame_over_physics         1.45 -> 1.46   1.43 -> 1.41   1.31 -> 1.29   1.16 -> 1.15 (medians)
// Ours at 400 over ours at 50, run by run: 1.69-2.32 before, 1.45-2.12 after. By perf at
// N = 400, us per figure per step: Balance's update 0.90 -> 0.33, the sync 0.30 -> 0.08, the
// pass over swept bodies 0.13 -> 0.00, dropping behaviours from the update lists 0.05 -> 0.
//
// With resting bodies of a big heap held still (PhysicsSettings::heapSleepBodies, from 600 awake
// bodies on) and all the work above, measured 25 Dec (default preset, three runs interleaved with
// the build of that morning, min / median), N = 50, 100, 200, 400, before -> after:
//   frame_over_physics         1.46/1.49 -> 1.47/1.47   1.44/1.45 -> 1.49/1.49
//                              1.27/1.27 -> 1.42/1.43   1.17/1.17 -> 1.29/1.30
//   ours_us_per_ragdoll_step   3.66/4.80 -> 3.55/4.53   3.83/6.03 -> 2.61/3.95
//                              6.30/6.63 -> 4.37/6.20   7.25/7.84 -> 6.17/8.80
//   box2d_us_per_ragdoll_step  7.9/9.7 -> 7.5/9.6       8.7/12.9 -> 5.3/7.7
//                              20.9/24.2 -> 9.8/14.6    40.3/45.7 -> 19.4/30.3
//   median_ms                  0.58/0.68 -> 0.53/0.69   1.24/1.45 -> 0.66/0.82
//                              4.49/5.73 -> 1.70/2.93   19.1/19.5 -> 9.6/12.7
//   p99_ms                     1.23/1.94 -> 1.26/1.58   2.92/5.17 -> 2.02/3.43
//                              14.2/16.7 -> 11.9/15.4   47.5/59.0 -> 28.3/52.0
//   asleep at 30 s             0.29 -> 0.29   0.53 -> 0.62   0 -> 0.76   0 -> 0.88
// Box2D's share fell most, so the frame over it rose, at 100 to the goal's edge (1.493, 1.510,
// 1.494 run by run). Ours at 400 over ours at 50, run by run: 1.69, 1.51, 2.14 before; 1.75,
// 1.94, 1.74 after.
//
// The fast-body check looking at contacts only for bodies that turned fast or came near a held
// one, and the heap on large pages, measured 25 Dec (default preset): perf at N = 400 puts the
// fast-body check at 1.2 % of the run (3.3 % before). BM_RagdollGrowth, ours at 400 over the
// mean of two runs at 50, run by run: 1.68, 1.22 before the heap pages; 1.08, 1.68, 0.88,
// 1.69 with them; the two builds side by side in the same minutes, with / without the pages:
// ours at 400 5.05 / 5.73, 5.24 / 6.35, 3.57 / 3.99 (ratio 1.49 / 1.97, 1.84 / 1.53, 1.26 /
// 1.27). Runs at 50 a few seconds apart differ by up to 2x (4.61 and 2.60), so one run's ratio
// says little.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <string>
#include <ctime>
#include <vector>

#include "app/CommandLine.h"
#include "app/Game.h"
#include "app/Systems.h"
#include "platform/core/Assets.h"
#include "platform/core/Engine.h"
#include "platform/core/EngineSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderBackend.h"
#include "platform/services/Random.h"
#include "ragdoll/balance/Balance.h"
#include "sandbox/Manger.h"
#include "ragdoll/RagdollTypes.h"

namespace {

using namespace sy;

// Processor time of this thread, milliseconds: on a machine shared with other builds, wall
// time would count the time they ran.
double cpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return 1e3 * double(t.tv_sec) + 1e-6 * double(t.tv_nsec);
}

// Counts the physics steps that the physics system has just run (systems run in the order added,
// and this one is added after the physics world).
struct StepTimer : EngineSystem {
    int steps = 0;
    void onFixedStep(Engine&, float) override { ++steps; }
};

double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const size_t i = std::min(v.size() - 1, static_cast<size_t>(p * double(v.size() - 1) + 0.5));
    return v[i];
}

using Counters = std::map<std::string, double>;

// One run of `count` ragdolls, its figures by name.
Counters runRagdolls(int count) {
    Counters counters;
    {
        Engine engine;
        engine.makeCurrent();
        Assets assets(STICKYARD_SOURCE_ASSETS);
        engine.setAssets(&assets);
        Systems systems(engine, assets, Options{}, std::make_unique<HeadlessBackend>(1280, 720), false);
        StepTimer timer;
        engine.addSystem(timer);
        sy::random().seed(77);

        SceneObject& ground = engine.createObject("Ground");
        ground.setPosition({0, -0.5f, 0});
        ground.add<BoxCollider>().setSize({240, 1});
        SceneObject& view = engine.createObject("Main Camera");
        view.setTag("MainCamera");
        view.setPosition({0, 8, -10});
        view.add<Camera>().orthographicSize = 20;
        SceneObject& mgr = engine.createObject("Manger");
        auto& manger = mgr.add<Manger>();
        manger.Blood.reset(assets.templateRoot("effects/blood"));
        manger.Sparks.reset(assets.templateRoot("effects/sparks"));
        SceneObject* ragdoll = assets.templateRoot("ragdoll/stickman_free");
        SceneObject* blast = assets.templateRoot("effects/blast");

        const int waves = 8, perWave = count / waves;
        const float waveSeconds = 1.0f, blastSeconds = 3.0f, runSeconds = 30.0f;
        std::vector<double> frameMs, blastFrameMs;
        std::vector<SceneObject*> bodies;
        double total = 0;
        const double physicsAtStart = 1e3 * systems.physics().box2dSeconds();
        float nextWave = 0, nextBlast = waves * waveSeconds + 1.0f, lastBlast = -10;
        int wave = 0;
        long long frame = 0;
        std::vector<RigidBody*> parts;
        double nextCount = 10;
        auto asleepShare = [&] {
            parts.clear();
            for (SceneObject* b : bodies) b->getAllInChildren(parts);
            int asleep = 0;
            for (RigidBody* rb : parts) asleep += rb->isAwake() ? 0 : 1;
            return parts.empty() ? 0.0 : double(asleep) / double(parts.size());
        };
        while (time().time < runSeconds) {
            const double now = time().time;
            if (now >= nextCount) {
                counters["asleep_" + std::to_string(int(nextCount)) + "s"] = asleepShare();
                nextCount += 5;
            }
            if (wave < waves && now >= nextWave) {
                for (int i = 0; i < perWave; ++i) {
                    const float x = -100 + 200.0f / float(perWave) * float(i) + sy::random().range(-1.0f, 1.0f);
                    SceneObject& r = instantiate(*ragdoll, Vec3{x, 0.3f + 4.5f * float(wave), 0}, Quat{1, 0, 0, 0});
                    bodies.push_back(&r);
                }
                ++wave;
                nextWave += waveSeconds;
            }
            if (now >= nextBlast) {
                // Among the ragdolls, where one of them stands now.
                SceneObject* target = bodies[sy::random().range(0, int(bodies.size()))];
                const Vec3 at = target->child(1) ? target->child(1)->position() : target->position();
                instantiate(*blast, Vec3{at.x + 1.0f, std::max(at.y, 0.8f), 0}, Quat{1, 0, 0, 0});
                lastBlast = float(now);
                nextBlast += blastSeconds;
            }
            const float dt = (++frame % 25 == 0) ? 0.04f : 1.0f / 60;
            const double t0 = cpuMs();
            engine.frame(dt);
            const double ms = cpuMs() - t0;
            frameMs.push_back(ms);
            total += ms;
            if (time().time - lastBlast < 0.25) blastFrameMs.push_back(ms);
        }
        const double physicsMs = 1e3 * systems.physics().box2dSeconds() - physicsAtStart;
        counters["frames"] = double(frameMs.size());
        counters["steps"] = timer.steps;
        counters["median_ms"] = percentile(frameMs, 0.5);
        counters["p99_ms"] = percentile(frameMs, 0.99);
        counters["worst_ms"] = percentile(frameMs, 1.0);
        counters["worst_blast_ms"] = percentile(blastFrameMs, 1.0);
        counters["frame_over_physics"] = physicsMs > 0 ? total / physicsMs : 0;
        const double perRagdollStep = 1000.0 / std::max(1, timer.steps) / count;
        counters["ours_us_per_ragdoll_step"] = (total - physicsMs) * perRagdollStep;
        counters["box2d_us_per_ragdoll_step"] = physicsMs * perRagdollStep;
        counters["asleep_30s"] = asleepShare();
        counters["bodies"] = systems.physics().bodyCount();
        engine.removeSystem(timer);
    }
    return counters;
}

void BM_Ragdolls(benchmark::State& state) {
    registerAllTypes();
    registerRagdollTypes();
    for (auto _ : state)
        for (const auto& [name, value] : runRagdolls(static_cast<int>(state.range(0)))) state.counters[name] = value;
}

// The goal's ratio, ours at 400 over ours at 50, with the machine's drift (up to 2x within
// minutes here) taken out as far as one process can: the run at 400 lies between two at 50,
// and is compared with their mean. Each run's own figure is reported too.
void BM_RagdollGrowth(benchmark::State& state) {
    registerAllTypes();
    registerRagdollTypes();
    for (auto _ : state) {
        const double before = runRagdolls(50)["ours_us_per_ragdoll_step"];
        const double large = runRagdolls(400)["ours_us_per_ragdoll_step"];
        const double after = runRagdolls(50)["ours_us_per_ragdoll_step"];
        state.counters["ours_50_before"] = before;
        state.counters["ours_400"] = large;
        state.counters["ours_50_after"] = after;
        state.counters["ours_400_over_50"] = large / (0.5 * (before + after));
    }
}

void BM_SettledHeap(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    registerAllTypes();
    registerRagdollTypes();
    for (auto _ : state) {
        Engine engine;
        engine.makeCurrent();
        Assets assets(STICKYARD_SOURCE_ASSETS);
        engine.setAssets(&assets);
        Systems systems(engine, assets, Options{}, std::make_unique<HeadlessBackend>(1280, 720), false);
        sy::random().seed(78);
        SceneObject& ground = engine.createObject("Ground");
        ground.setPosition({0, -0.5f, 0});
        ground.add<BoxCollider>().setSize({240, 1});
        SceneObject& view = engine.createObject("Main Camera");
        view.setTag("MainCamera");
        view.setPosition({0, 6, -10});
        view.add<Camera>().orthographicSize = 12;
        std::vector<RigidBody*> parts;
        const int columns = std::max(1, count / 4);
        for (int k = 0; k < count; ++k) {
            const Vec3 at{1.2f * float(k % columns - columns / 2), 0.3f + 3.5f * float(k / columns), 0};
            SceneObject& r = instantiate(*assets.templateRoot("ragdoll/stickman_free"), at, Quat{1, 0, 0, 0});
            r.setEulerAngles({0, 0, float(k * 37 % 90) - 45});
            for (size_t i = 0; i < r.childCount(); ++i)
                if (Balance* b = r.child(i)->get<Balance>()) b->setEnabled(false);
            r.getAllInChildren(parts);
        }
        for (int k = 0; k < count / 2; ++k) {
            const Vec3 at{1.5f * float(k % columns - columns / 2), 16.0f + 1.5f * float(k / columns), 0};
            instantiate(*assets.templateRoot("playground/rock"), at, Quat{1, 0, 0, 0}).getAllInChildren(parts);
        }
        auto framesMs = [&](int n) {
            const double t0 = cpuMs();
            for (int i = 0; i < n; ++i) engine.frame(1.0f / 60);
            return (cpuMs() - t0) / n;
        };
        auto asleep = [&] {
            int n = 0;
            for (RigidBody* rb : parts) n += rb->isAwake() ? 0 : 1;
            return double(n) / double(parts.size());
        };
        const double awake = framesMs(120);
        framesMs(480);
        state.counters["asleep_10s"] = asleep();
        const double atTen = framesMs(300);
        state.counters["asleep_15s"] = asleep();
        framesMs(300);
        state.counters["asleep_20s"] = asleep();
        const double settled = framesMs(300);
        state.counters["awake_ms"] = awake;
        state.counters["from10s_ms"] = atTen;
        state.counters["settled_ms"] = settled;
        state.counters["from10s_over_awake"] = atTen / awake;
        state.counters["settled_over_awake"] = settled / awake;
    }
}

BENCHMARK(BM_Ragdolls)->ArgName("N")->Arg(50)->Arg(100)->Arg(200)->Arg(400)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RagdollGrowth)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SettledHeap)->ArgName("N")->Arg(50)->Arg(200)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
