// 200 sandbox ragdolls (free, dynamic parts on hinges, balance, wear) dropped in waves onto a
// ground, then struck by an explosion every 3 seconds, through the whole engine: behaviours,
// physics, transform sync, the UI and audio systems and the render system preparing every
// frame's batches on the headless backend.
//
// Reported per run (custom counters, milliseconds of wall time):
//   median_ms, p99_ms, worst_ms    over every frame of the run
//   worst_blast_ms                 worst frame within 0.25 s after an explosion appeared
//   frame_over_physics             total time of the whole frames / total time inside Box2D's
//                                  own world step (its b2Profile) over the same frames
// Frames are 1/60 s with a 40 ms hitch every 25th frame, so they hold 0, 1 or 2 physics steps.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include <box2d/box2d.h>

// Box2D's own step timing lives on the world inside the physics module's private state.
#include "platform/physics/PhysicsInternal.h"

#include "app/CommandLine.h"
#include "app/Game.h"
#include "app/Systems.h"
#include "platform/core/Assets.h"
#include "platform/core/Engine.h"
#include "platform/core/EngineSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/RenderBackend.h"
#include "platform/services/Random.h"
#include "sandbox/Manger.h"
#include "ragdoll/RagdollTypes.h"

namespace {

using namespace sy;
using Clock = std::chrono::steady_clock;

// Reads Box2D's own timing of the step that the physics system has just run (systems run in
// the order added, and this one is added after the physics world).
struct StepTimer : EngineSystem {
    PhysicsWorld* world = nullptr;
    double totalMs = 0;
    int steps = 0;
    void onFixedStep(Engine&, float) override {
        totalMs += world->impl().world.GetProfile().step;
        ++steps;
    }
};

double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const size_t i = std::min(v.size() - 1, static_cast<size_t>(p * double(v.size() - 1) + 0.5));
    return v[i];
}

void BM_Ragdolls(benchmark::State& state) {
    registerAllTypes();
    registerRagdollTypes();
    for (auto _ : state) {
        Engine engine;
        engine.makeCurrent();
        Assets assets(STICKYARD_SOURCE_ASSETS);
        engine.setAssets(&assets);
        Systems systems(engine, assets, Options{}, std::make_unique<HeadlessBackend>(1280, 720), false);
        StepTimer timer;
        timer.world = &systems.physics();
        engine.addSystem(timer);
        sy::random().seed(77);

        SceneObject& ground = engine.createObject("Ground");
        ground.setPosition({0, -0.5f, 0});
        ground.add<BoxCollider>().setSize({240, 1});
        SceneObject& mgr = engine.createObject("Manger");
        auto& manger = mgr.add<Manger>();
        manger.Blood.reset(assets.templateRoot("effects/blood"));
        manger.Sparks.reset(assets.templateRoot("effects/sparks"));
        SceneObject* ragdoll = assets.templateRoot("ragdoll/stickman_free");
        SceneObject* blast = assets.templateRoot("effects/blast");

        const int waves = 8, perWave = 25;
        const float waveSeconds = 1.0f, blastSeconds = 3.0f, runSeconds = 30.0f;
        std::vector<double> frameMs, blastFrameMs;
        std::vector<SceneObject*> bodies;
        double total = 0, physicsAtStart = timer.totalMs;
        float nextWave = 0, nextBlast = waves * waveSeconds + 1.0f, lastBlast = -10;
        int wave = 0;
        long long frame = 0;
        while (time().time < runSeconds) {
            const double now = time().time;
            if (wave < waves && now >= nextWave) {
                for (int i = 0; i < perWave; ++i) {
                    const float x = -100 + 8.0f * float(i) + sy::random().range(-1.0f, 1.0f);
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
            const auto t0 = Clock::now();
            engine.frame(dt);
            const double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
            frameMs.push_back(ms);
            total += ms;
            if (time().time - lastBlast < 0.25) blastFrameMs.push_back(ms);
        }
        const double physicsMs = timer.totalMs - physicsAtStart;
        state.counters["frames"] = double(frameMs.size());
        state.counters["steps"] = timer.steps;
        state.counters["median_ms"] = percentile(frameMs, 0.5);
        state.counters["p99_ms"] = percentile(frameMs, 0.99);
        state.counters["worst_ms"] = percentile(frameMs, 1.0);
        state.counters["worst_blast_ms"] = percentile(blastFrameMs, 1.0);
        state.counters["frame_over_physics"] = physicsMs > 0 ? total / physicsMs : 0;
        state.counters["bodies"] = systems.physics().bodyCount();
        engine.removeSystem(timer);
    }
}
BENCHMARK(BM_Ragdolls)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
