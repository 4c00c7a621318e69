// Render benchmark: 5,000 sprites, 200 lines and 50 texts a frame.
//   Prepare/*  the CPU side: culling, vertex building, batching by texture and layer, and the
//              hand-off to a headless backend (goal: at most 1 ms, at most one submission per
//              texture and layer).
//   Software   the whole frame through SDL's software renderer into an offscreen 1280 x 720
//              surface (no GPU on the build machines: reported, not tuned for).
//   Software_LevelWalls  a puzzle level's kind of frame in software: 300 platforms of one
//              picture, lying and turned upright by a quarter (walls), as headless screenshots
//              draw them.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/RenderTypes.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/services/AppServices.h"
#include "platform/services/Random.h"

using namespace sy;

namespace {

constexpr int kSprites = 5000, kLines = 200, kTexts = 50;
constexpr int kTextures = 4, kLayers = 6;

std::shared_ptr<Sprite> makeSprite(int i) {
    std::string error;
    const char* shapes[kTextures] = {
        R"({"shape": "circle", "size": [0.7, 0.7], "fill": "#f7f7f2", "outline": {"color": "#1b1b1f", "width": 0.06}})",
        R"({"shape": "capsule", "size": [0.85, 0.2], "fill": "#f7f7f2", "outline": {"color": "#1b1b1f", "width": 0.06}})",
        R"({"shape": "roundedBox", "size": [0.55, 0.7], "radius": 0.1, "fill": "#b3202a"})",
        R"({"shape": "roundedBox", "size": [1, 1], "fill": "#c08552", "outline": {"color": "#1b1b1f", "width": 0.06}})",
    };
    return spriteFromJson("bench" + std::to_string(i), shapes[i], "bench", error);
}

// A scene like a busy sandbox: ragdoll-sized parts spread over a 40 x 22 unit view.
struct Scene {
    Engine engine;
    std::vector<SceneObject*> movers;
    Scene() {
        registerRenderTypes();
        appServices().setScreenSize(1280, 720);
        auto& co = engine.createObject("Camera");
        co.setPosition({0, 0, -10});
        auto& cam = co.add<Camera>();
        cam.orthographicSize = 11.25f;
        std::vector<std::shared_ptr<Sprite>> sprites;
        for (int i = 0; i < kTextures; ++i) sprites.push_back(makeSprite(i));
        Random rng;
        rng.seed(7);
        for (int i = 0; i < kSprites; ++i) {
            auto& o = engine.createObject("Part");
            // About one in twenty lies off-screen and is culled.
            o.setPosition({rng.range(-21.0f, 21.0f), rng.range(-11.8f, 11.8f), 0});
            o.setEulerAngles({0, 0, rng.range(0.0f, 360.0f)});
            auto& r = o.add<SpriteRenderer>();
            r.setSprite(sprites[size_t(i % kTextures)]);
            r.sortingOrder = (i / kTextures) % kLayers;
            movers.push_back(&o);
        }
        for (int i = 0; i < kLines; ++i) {
            auto& l = engine.createObject("Rope").add<LineRenderer>();
            const Vec3 a{rng.range(-18.0f, 18.0f), rng.range(-10.0f, 10.0f), 0};
            l.points = {a, a + Vec3{1, 0.5f, 0}, a + Vec3{2, 0, 0}, a + Vec3{3, 0.7f, 0}};
            l.width = 0.08f;
            l.sortingOrder = kLayers;
        }
        for (int i = 0; i < kTexts; ++i) {
            auto& o = engine.createObject("Timer");
            o.setPosition({rng.range(-18.0f, 18.0f), rng.range(-10.0f, 10.0f), 0});
            auto& t = o.add<TextMesh>();
            t.text = "Bomb " + std::to_string(i % 10) + ".5 s";
            t.characterSize = 0.6f;
            t.sortingOrder = kLayers;
        }
    }
};

void report(benchmark::State& state, const RenderSystem& system) {
    const RenderStats& s = system.lastStats();
    state.counters["submissions"] = s.submissions;
    // Sprites: textures x layers; lines and texts share the atlas in one more layer.
    state.counters["texture_layer_pairs"] = kTextures * kLayers + 1;
    state.counters["vertices"] = s.vertices;
    state.counters["culled"] = s.culled;
}

void Prepare_Static(benchmark::State& state) {
    Scene scene;
    RenderSystem system(std::make_unique<HeadlessBackend>(1280, 720));
    for (auto _ : state) system.renderFrame();
    report(state, system);
}
BENCHMARK(Prepare_Static)->Unit(benchmark::kMicrosecond);

// Every sprite moved since the last frame, as under physics: world matrices are recomputed
// while drawing (the moves themselves are in the figure too).
void Prepare_AllMoving(benchmark::State& state) {
    Scene scene;
    RenderSystem system(std::make_unique<HeadlessBackend>(1280, 720));
    float t = 0;
    for (auto _ : state) {
        t += 0.001f;
        for (SceneObject* o : scene.movers) {
            Vec3 p = o->localPosition();
            p.x += (p.x > 0 ? -t : t);
            o->setLocalPosition(p);
        }
        system.renderFrame();
    }
    report(state, system);
}
BENCHMARK(Prepare_AllMoving)->Unit(benchmark::kMicrosecond);

void Software_WholeFrame(benchmark::State& state) {
    Scene scene;
    std::string error;
    auto backend = makeSoftwareBackend(1280, 720, &error);
    if (!backend) {
        state.SkipWithError(error.c_str());
        return;
    }
    RenderSystem system(std::move(backend));
    for (auto _ : state) system.renderFrame();
    report(state, system);
}
BENCHMARK(Software_WholeFrame)->Unit(benchmark::kMillisecond);

// Platforms and walls in a grid, every other one turned upright, all from one picture: one batch.
void Software_LevelWalls(benchmark::State& state) {
    Engine engine;
    registerRenderTypes();
    appServices().setScreenSize(1280, 720);
    auto& co = engine.createObject("Camera");
    co.setPosition({0, 0, -10});
    co.add<Camera>().orthographicSize = 11.25f;
    std::string error;
    auto platform = spriteFromJson("benchPlatform", R"({"shapes": [
        {"shape": "roundedBox", "size": [4, 0.4], "radius": 0.12, "fill": "#8a8d93",
         "outline": {"color": "#1b1b1f", "width": 0.06}},
        {"shape": "roundedBox", "size": [3.8, 0.1], "center": [0, 0.1], "radius": 0.04, "fill": "#a7aab0"}],
        "size": [4, 0.4]})", "bench", error);
    if (!platform) {
        state.SkipWithError(error.c_str());
        return;
    }
    for (int i = 0; i < 300; ++i) {
        auto& o = engine.createObject("Platform");
        o.setPosition({-18.0f + float(i % 20) * 1.9f, -10.0f + float(i / 20) * 1.4f, 0});
        o.setEulerAngles({0, 0, i % 2 ? 90.0f : 0.0f});
        o.add<SpriteRenderer>().setSprite(platform);
    }
    auto backend = makeSoftwareBackend(1280, 720, &error);
    if (!backend) {
        state.SkipWithError(error.c_str());
        return;
    }
    RenderSystem system(std::move(backend));
    for (auto _ : state) system.renderFrame();
    state.counters["submissions"] = system.lastStats().submissions;
}
BENCHMARK(Software_LevelWalls)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
