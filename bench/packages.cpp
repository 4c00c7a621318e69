// The packages at run time, end to end: spawning a ground whose collider is traced from its
// sprite (first time, and again from the outline cache), and breaking a building into bodies.
// Each iteration includes the physics step that builds the new shapes.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/packages/OutlineCollider.h"
#include "platform/packages/SpriteFracturer.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/PolygonCollider.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"

namespace {

using namespace sy;

// A 1024 x 256 pixel ground: a hilly strip with a dip, outlined as the game's art is.
std::shared_ptr<Sprite> groundSprite() {
    std::string error;
    return spriteFromJson("bench/ground", R"({
        "shape": "polygon", "size": [10.24, 2.56], "fill": "#6a994e", "pixelsPerUnit": 100,
        "outline": {"color": "#1b1b1f", "width": 0.06},
        "points": [[-5.1, -1.27], [5.1, -1.27], [5.1, 0.6], [4.0, 1.2], [2.6, 0.4], [1.5, 0.9],
                   [0.2, -0.3], [-1.0, -0.4], [-2.2, 0.7], [-3.6, 1.25], [-5.1, 0.3]]})",
                          "bench ground", error);
}

void BM_SpawnOutlinedGround(benchmark::State& state) {
    const bool cached = state.range(0) != 0;
    Engine engine;
    PhysicsWorld world;
    engine.addSystem(world);
    const auto base = groundSprite();
    int pieces = 0;
    for (auto _ : state) {
        // A fresh picture each time defeats the outline cache, as a ground never seen before.
        auto sprite = cached ? base : Sprite::fromImage("bench/ground", base->image(), base->mapping);
        SceneObject& ground = engine.createObject("Ground");
        ground.add<SpriteRenderer>().setSprite(sprite);
        auto& outline = ground.add<OutlineCollider>();
        world.step(0.02f);
        pieces = outline.collider()->shapeCount();
        state.PauseTiming();
        destroy(ground);
        engine.frame(0);
        state.ResumeTiming();
    }
    state.counters["convexPieces"] = double(pieces);
}
BENCHMARK(BM_SpawnOutlinedGround)->Arg(0)->Arg(1)->ArgNames({"cached"})->Unit(benchmark::kMicrosecond);

void BM_FractureBuilding(benchmark::State& state) {
    Engine engine;
    PhysicsWorld world;
    engine.addSystem(world);
    std::string error;
    const std::shared_ptr<const Sprite> building = spriteFromJson("bench/building", R"({
        "shape": "roundedBox", "size": [2, 3], "radius": 0.2, "fill": "#c9ada7", "pixelsPerUnit": 100,
        "outline": {"color": "#1b1b1f", "width": 0.06}})", "bench building", error);
    size_t made = 0;
    for (auto _ : state) {
        state.PauseTiming();
        SceneObject& o = engine.createObject("Building");
        o.add<SpriteRenderer>().setSprite(building);
        auto& fracturer = o.add<SpriteFracturer>();
        fracturer.pieceCount = int(state.range(0));
        fracturer.seed = 11;
        state.ResumeTiming();
        auto pieces = fracturer.fracture();
        world.step(0.02f);
        made = pieces.size();
        state.PauseTiming();
        destroy(o);
        for (SceneObject* p : pieces) destroy(*p);
        engine.frame(0);
        state.ResumeTiming();
    }
    state.counters["pieces"] = double(made);
}
BENCHMARK(BM_FractureBuilding)->Arg(6)->Arg(16)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
