// The engine's own cost per frame: 10,000 objects carrying 10,000 behaviours, of which 1,000
// update each frame; no physics, no rendering.
// BM_WaitingRoutines/N: N routines each waiting for seconds (0.5 to 10 s) in a loop, so a frame
// resumes a few of them: what a frame costs while routines wait.
#include <benchmark/benchmark.h>

#include "platform/core/Engine.h"

namespace {

struct Idle : sy::Behaviour {
    int hits = 0;
    void onCreate() override { ++hits; }
};

struct Busy : sy::Behaviour {
    float angle = 0;
    void onUpdate() override { angle += sy::time().deltaTime; }
};

void BM_EngineFrame(benchmark::State& state) {
    sy::Engine engine;
    const int objects = 10000, updating = static_cast<int>(state.range(0));
    for (int i = 0; i < objects; ++i) {
        // Grouped under 100 roots, as a real scene nests its objects.
        sy::SceneObject* parent = i % 100 == 0 ? nullptr : engine.findByName("root" + std::to_string(i / 100));
        auto& o = engine.createObject(i % 100 == 0 ? "root" + std::to_string(i / 100) : "o", parent);
        if (i % (objects / updating) == 0) o.add<Busy>();
        else o.add<Idle>();
    }
    engine.frame(1.0f / 60);
    for (auto _ : state) engine.frame(1.0f / 60);
    state.counters["updating"] = updating;
}
BENCHMARK(BM_EngineFrame)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

struct Waiter : sy::Behaviour {
    int wakes = 0;
    sy::Routine loop(double period) {
        for (;;) {
            co_await sy::waitSeconds(period);
            ++wakes;
        }
    }
};

void BM_WaitingRoutines(benchmark::State& state) {
    sy::Engine engine;
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        auto& w = engine.createObject("waiter").add<Waiter>();
        w.startRoutine(w.loop(0.5 + 9.5 * double(i % 997) / 997.0));
    }
    engine.frame(1.0f / 60);
    for (auto _ : state) engine.frame(1.0f / 60);
    state.counters["routines"] = count;
}
BENCHMARK(BM_WaitingRoutines)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
