// ragdoll_pile: N stick figures (12 boxes and 11 limited hinges each) dropped in a pile between
// two walls onto a ground, stepped through our physics layer (scene objects with RigidBody,
// BoxCollider and HingeJoint behaviours, transform write-back, contact listening) and, for the
// identical world, in raw Box2D.
//
// Method: a fresh world per run; the first step is left out; the next kSteps steps are timed
// one by one. Runs repeat (Repetitions) and the report keeps their minimum and median.
// Counters per run: ms_per_step (mean over the timed steps), p99_ms (99th percentile step).
//
//   BM_Ratio/N/layout           both worlds stepped alternately: ours_over_raw, same_world
//   BM_Pile<Ours|Raw>/N/ccd/layout  awake, falling and piling; ccd = Box2D's continuous
//                               physics; layout: 0 wide pile, 1 deep pile, 2 one row
//   BM_Sweep/N/continuous       ours with that many parts on our own swept test
//   BM_Settled<Ours|Raw>/N      after the pile has been put to sleep (asleep = share asleep)
//   BM_LeftAlone/N              ours, nothing forced: the first second of the pile (awake_ms)
//                               against the 10th to 15th seconds (settled_ms), their ratio, and
//                               the share of bodies asleep after 2, 5 and 10 s
#include <benchmark/benchmark.h>

#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
// For Box2D's own timing of the step inside our layer (b2World::GetProfile).
#include "platform/physics/PhysicsInternal.h"

namespace {

using namespace sy;
using Clock = std::chrono::steady_clock;

constexpr int kSteps = 250;  // 5 s of game time after the first step
constexpr float kDt = 0.02f;

// One figure, in metres from its feet. Each part but the chest hangs from `parent` on a hinge
// at (jx, jy) with limits in degrees.
struct Part {
    float x, y, w, h;
    int parent;
    float jx, jy, lower, upper;
};
constexpr Part kFigure[12] = {
    {0, 1.35f, 0.40f, 0.50f, -1, 0, 0, 0, 0},                 // chest
    {0, 1.75f, 0.30f, 0.30f, 0, 0, 1.60f, -40, 40},           // head
    {0, 0.95f, 0.35f, 0.30f, 0, 0, 1.10f, -20, 20},           // stomach
    {0, 0.70f, 0.40f, 0.20f, 2, 0, 0.80f, -20, 20},           // hips
    {-0.30f, 1.35f, 0.12f, 0.45f, 0, -0.30f, 1.55f, -160, 160},  // upper arms
    {0.30f, 1.35f, 0.12f, 0.45f, 0, 0.30f, 1.55f, -160, 160},
    {-0.30f, 0.90f, 0.10f, 0.45f, 4, -0.30f, 1.125f, -140, 0},   // lower arms
    {0.30f, 0.90f, 0.10f, 0.45f, 5, 0.30f, 1.125f, 0, 140},
    {-0.10f, 0.40f, 0.15f, 0.45f, 3, -0.10f, 0.60f, -90, 30},    // upper legs
    {0.10f, 0.40f, 0.15f, 0.45f, 3, 0.10f, 0.60f, -30, 90},
    {-0.10f, -0.05f, 0.13f, 0.45f, 8, -0.10f, 0.175f, 0, 140},   // lower legs
    {0.10f, -0.05f, 0.13f, 0.45f, 9, 0.10f, 0.175f, -140, 0},
};

// Figures stand in columns a metre apart between two walls, in rows 2.5 m apart from 1 m up.
//   Wide: five rows, as many columns as it takes: the pile's depth stays the same whatever N,
//         so the cost per figure should too (the linear-scaling check).
//   Deep: twenty columns: the pile gets deeper as N grows (the sandbox spawning on one spot).
//   Row:  one row, every figure on its own patch of ground, barely touching the others.
enum LayoutKind { kWide = 0, kDeep = 1, kRow = 2 };
struct Layout {
    int columns;
    static Layout of(int kind, int n) {
        if (kind == kDeep) return {20};
        if (kind == kRow) return {n};
        return {std::max(1, n / 5)};
    }
    Vec2 origin(int k) const {
        return {-0.5f * static_cast<float>(columns - 1) + static_cast<float>(k % columns),
                1.0f + 2.5f * static_cast<float>(k / columns)};
    }
    float wall() const { return 0.5f * static_cast<float>(columns) + 1; }
};

struct StaticBox {
    Vec2 at, size;
};
std::vector<StaticBox> statics(const Layout& l) {
    return {{{0, -0.5f}, {2 * l.wall() + 2, 1}}, {{-l.wall(), 50}, {1, 100}}, {{l.wall(), 50}, {1, 100}}};
}

// --- through our layer ---

struct Ours {
    Engine engine;
    PhysicsWorld world;
    std::vector<RigidBody*> bodies;

    Ours(int n, bool ccd, Layout layout) {
        world.setContinuousPhysics(ccd);
        for (const StaticBox& s : statics(layout)) {
            SceneObject& o = engine.createObject("Ground");
            o.setPosition({s.at.x, s.at.y, 0});
            o.add<BoxCollider>().setSize(s.size);
        }
        for (int k = 0; k < n; ++k) {
            SceneObject& root = engine.createObject("Figure");
            const Vec2 o = layout.origin(k);
            root.setPosition({o.x, o.y, 0});
            RigidBody* bodies[12];
            for (int i = 0; i < 12; ++i) {
                const Part& p = kFigure[i];
                SceneObject& part = engine.createObject("Part", &root);
                part.setLocalPosition({p.x, p.y, 0});
                bodies[i] = &part.add<RigidBody>();
                bodies[i]->setUseAutoMass(true);
                this->bodies.push_back(bodies[i]);
                part.add<BoxCollider>().setSize({p.w, p.h});
            }
            for (int i = 1; i < 12; ++i) {
                const Part& p = kFigure[i];
                auto& hinge = bodies[i]->object().add<HingeJoint>();
                hinge.setConnectedBody(bodies[p.parent]);
                hinge.setAnchor({p.jx - p.x, p.jy - p.y});
                hinge.setUseLimits(true);
                hinge.setLimits(p.lower, p.upper);
            }
        }
    }
    void step() { world.step(kDt); }
    int awake() const { return world.awakeBodyCount(); }
    void sleepAll() {
        for (RigidBody* b : bodies) b->sleep();
    }
    double box2dMs() { return world.impl().world.GetProfile().step; }
    double checksum() const {
        double sum = 0;
        for (const RigidBody* b : bodies) sum += b->position().x + b->position().y;
        return sum;
    }
};

// --- the same world in raw Box2D ---
// Made in the order our layer makes it (the layer's joint ground first, the parts' bodies, the
// statics with their fixtures, the parts' fixtures, then the joints), with the same numbers,
// so that both step the very same simulation (the checksum counters agree).

struct Raw {
    b2World world{b2Vec2(0, -9.81f)};
    std::vector<b2Body*> bodies;

    Raw(int n, bool ccd, Layout layout) {
        world.SetContinuousPhysics(ccd);
        b2BodyDef groundDef;
        world.CreateBody(&groundDef);
        std::vector<Vec2> origins;
        for (int k = 0; k < n; ++k) {
            const Vec2 o = layout.origin(k);
            origins.push_back(o);
            for (const Part& p : kFigure) {
                b2BodyDef def;
                def.type = b2_dynamicBody;
                def.position.Set(o.x + p.x, o.y + p.y);
                def.angularDamping = 0.05f;
                bodies.push_back(world.CreateBody(&def));
            }
        }
        for (const StaticBox& s : statics(layout)) {
            b2BodyDef def;
            def.position.Set(s.at.x, s.at.y);
            b2PolygonShape box;
            box.SetAsBox(s.size.x / 2, s.size.y / 2);
            b2FixtureDef fd;
            fd.shape = &box;
            fd.friction = 0.4f;
            world.CreateBody(&def)->CreateFixture(&fd);
        }
        for (int k = 0; k < n; ++k)
            for (int i = 0; i < 12; ++i) {
                const Part& p = kFigure[i];
                b2PolygonShape box;
                box.SetAsBox(p.w / 2, p.h / 2);
                b2FixtureDef fd;
                fd.shape = &box;
                fd.density = 1;
                fd.friction = 0.4f;
                bodies[12 * k + i]->CreateFixture(&fd);
            }
        for (int k = 0; k < n; ++k)
            for (int i = 1; i < 12; ++i) {
                const Part& p = kFigure[i];
                const Vec2 o = origins[k];
                b2RevoluteJointDef def;
                def.bodyA = bodies[12 * k + i];
                def.bodyB = bodies[12 * k + p.parent];
                const b2Vec2 anchor((p.jx - p.x) + (o.x + p.x), (p.jy - p.y) + (o.y + p.y));
                def.localAnchorA = def.bodyA->GetLocalPoint(anchor);
                def.localAnchorB = def.bodyB->GetLocalPoint(anchor);
                def.enableLimit = true;
                def.lowerAngle = p.lower * kDegToRad;
                def.upperAngle = p.upper * kDegToRad;
                world.CreateJoint(&def);
            }
    }
    void step() { world.Step(kDt, 8, 3); }
    double box2dMs() { return world.GetProfile().step; }
    int awake() const {
        int a = 0;
        for (const b2Body* b : bodies) a += b->IsAwake() ? 1 : 0;
        return a;
    }
    void sleepAll() {
        for (b2Body* b : bodies) b->SetAwake(false);
    }
    double checksum() const {
        double sum = 0;
        for (const b2Body* b : bodies) sum += b->GetPosition().x + b->GetPosition().y;
        return sum;
    }
};

double percentile(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size() - 1) + 0.5))];
}

template <class Pile>
void timeSteps(benchmark::State& state, Pile& pile) {
    std::vector<double> ms;
    ms.reserve(kSteps);
    double inside = 0;
    for (int i = 0; i < kSteps; ++i) {
        const auto t0 = Clock::now();
        pile.step();
        ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
        inside += pile.box2dMs();
    }
    double total = 0;
    for (double m : ms) total += m;
    state.SetIterationTime(total / 1000.0);
    state.counters["ms_per_step"] = total / kSteps;
    state.counters["p99_ms"] = percentile(ms, 0.99);
    // The whole step over the time Box2D's own Step took within it, in the same run: the cost
    // of our layer without the noise of comparing two runs of a chaotic pile.
    state.counters["step_over_box2d"] = total / inside;
    state.counters["checksum"] = pile.checksum();
}

template <class Pile>
void BM_Pile(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const Layout layout = Layout::of(static_cast<int>(state.range(2)), n);
    for (auto _ : state) {
        auto pile = std::make_unique<Pile>(n, state.range(1) != 0, layout);
        pile->step();  // left out: it builds whatever waits
        timeSteps(state, *pile);
    }
    state.counters["figures"] = n;
}

// A tangled pile of hinged figures never falls asleep by itself in Box2D 2.4 (after 120 s of
// game time not one body of 50 figures slept: one jittering limb keeps the whole island awake),
// so the pile is given 10 s to come to rest and then put to sleep, as a pile left alone would
// be. What stays is the cost of a world whose bodies all sleep.
template <class Pile>
void BM_Settled(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        auto pile = std::make_unique<Pile>(n, false, Layout::of(kWide, n));
        for (int i = 0; i < 500; ++i) pile->step();
        pile->sleepAll();
        state.counters["asleep"] = 1.0 - static_cast<double>(pile->awake()) / (12.0 * n);
        timeSteps(state, *pile);
        state.counters["still_asleep"] = 1.0 - static_cast<double>(pile->awake()) / (12.0 * n);
    }
}

// The pile left alone, as the game leaves it: our layer puts groups at rest to sleep by itself.
void BM_LeftAlone(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        auto pile = std::make_unique<Ours>(n, false, Layout::of(kWide, n));
        pile->step();
        auto timed = [&](int steps) {
            double ms = 0;
            for (int i = 0; i < steps; ++i) {
                const auto t0 = Clock::now();
                pile->step();
                ms += std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
            }
            return ms / steps;
        };
        auto asleep = [&] { return 1.0 - static_cast<double>(pile->awake()) / (12.0 * n); };
        const double awake = timed(50);
        timed(50);
        state.counters["asleep_2s"] = asleep();
        timed(150);
        state.counters["asleep_5s"] = asleep();
        timed(250);
        state.counters["asleep_10s"] = asleep();
        const double settled = timed(250);
        state.SetIterationTime((awake + settled) / 1000.0);
        state.counters["awake_ms"] = awake;
        state.counters["settled_ms"] = settled;
        state.counters["settled_over_awake"] = settled / awake;
    }
}

// Both worlds side by side, stepped alternately, so that both meet the same machine load over
// the run; they step the very same simulation, so each pair of steps does the same Box2D work.
void BM_Ratio(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const Layout layout = Layout::of(static_cast<int>(state.range(1)), n);
    for (auto _ : state) {
        auto ours = std::make_unique<Ours>(n, false, layout);
        auto raw = std::make_unique<Raw>(n, false, layout);
        ours->step();
        raw->step();
        double oursMs = 0, rawMs = 0;
        for (int i = 0; i < kSteps; ++i) {
            auto t0 = Clock::now();
            ours->step();
            auto t1 = Clock::now();
            raw->step();
            auto t2 = Clock::now();
            oursMs += std::chrono::duration<double, std::milli>(t1 - t0).count();
            rawMs += std::chrono::duration<double, std::milli>(t2 - t1).count();
        }
        state.SetIterationTime((oursMs + rawMs) / 1000.0);
        state.counters["ours_ms"] = oursMs / kSteps;
        state.counters["raw_ms"] = rawMs / kSteps;
        state.counters["ours_over_raw"] = oursMs / rawMs;
        state.counters["same_world"] = ours->checksum() == raw->checksum() ? 1 : 0;
    }
}

// Our own swept test instead of Box2D's world-wide one: the pile of BM_Pile<Ours> with the
// first `continuous` parts swept (a few thrown knives' worth, or every part as the worst case).
void BM_Sweep(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const int swept = static_cast<int>(state.range(1));
    for (auto _ : state) {
        auto pile = std::make_unique<Ours>(n, false, Layout::of(kWide, n));
        for (int i = 0; i < swept && i < static_cast<int>(pile->bodies.size()); ++i)
            pile->bodies[i]->setCollisionDetection(CollisionDetection::Continuous);
        pile->step();
        timeSteps(state, *pile);
    }
}

double minimum(const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); }

void pileArgs(benchmark::internal::Benchmark* b) {
    b->ArgNames({"N", "ccd", "layout"});
    for (int n : {10, 50, 100, 200, 400}) b->Args({n, 0, kWide});
    b->Iterations(1)->Repetitions(5)->UseManualTime()->Unit(benchmark::kMillisecond);
    b->ComputeStatistics("min", minimum)->ReportAggregatesOnly(true);
}

void ratioArgs(benchmark::internal::Benchmark* b) {
    b->ArgNames({"N", "layout"});
    for (int n : {10, 50, 100, 200, 400}) b->Args({n, kWide});
    for (int n : {200, 400}) b->Args({n, kDeep});
    b->Iterations(1)->Repetitions(5)->UseManualTime()->Unit(benchmark::kMillisecond);
    b->ComputeStatistics("min", minimum)->ReportAggregatesOnly(true);
}

void ccdArgs(benchmark::internal::Benchmark* b) {
    b->ArgNames({"N", "ccd", "layout"});
    for (int kind : {kWide, kDeep, kRow}) b->Args({200, 1, kind});
    for (int kind : {kDeep, kRow}) b->Args({200, 0, kind});
    b->Iterations(1)->Repetitions(3)->UseManualTime()->Unit(benchmark::kMillisecond);
    b->ComputeStatistics("min", minimum)->ReportAggregatesOnly(true);
}

void sweepArgs(benchmark::internal::Benchmark* b) {
    b->ArgNames({"N", "continuous"});
    for (int swept : {24, 2400}) b->Args({200, swept});
    b->Iterations(1)->Repetitions(3)->UseManualTime()->Unit(benchmark::kMillisecond);
    b->ComputeStatistics("min", minimum)->ReportAggregatesOnly(true);
}

void settledArgs(benchmark::internal::Benchmark* b) {
    b->ArgNames({"N"});
    for (int n : {50, 200}) b->Args({n});
    b->Iterations(1)->Repetitions(3)->UseManualTime()->Unit(benchmark::kMillisecond);
    b->ComputeStatistics("min", minimum)->ReportAggregatesOnly(true);
}

void leftAloneArgs(benchmark::internal::Benchmark* b) {
    b->ArgNames({"N"});
    for (int n : {50, 200}) b->Args({n});
    b->Iterations(1)->Repetitions(3)->UseManualTime()->Unit(benchmark::kMillisecond);
    b->ComputeStatistics("min", minimum)->ReportAggregatesOnly(true);
}

}  // namespace

BENCHMARK(BM_LeftAlone)->Apply(leftAloneArgs);
BENCHMARK(BM_Ratio)->Apply(ratioArgs);
BENCHMARK_TEMPLATE(BM_Pile, Ours)->Apply(pileArgs);
BENCHMARK_TEMPLATE(BM_Pile, Raw)->Apply(pileArgs);
BENCHMARK_TEMPLATE(BM_Pile, Ours)->Apply(ccdArgs);
BENCHMARK_TEMPLATE(BM_Pile, Raw)->Apply(ccdArgs);
BENCHMARK(BM_Sweep)->Apply(sweepArgs);
BENCHMARK_TEMPLATE(BM_Settled, Ours)->Apply(settledArgs);
BENCHMARK_TEMPLATE(BM_Settled, Raw)->Apply(settledArgs);

BENCHMARK_MAIN();
