// Shared set-up for the level mechanisms' tests: a whole headless engine (physics, UI, audio,
// render) over the game's own assets and build list, a memory-only settings store and the log's
// error lines captured. A test opens a real level (its enemies wear real ragdoll bodies) and
// places mechanism templates into it, or builds a small scene in code; the pointer is driven
// frame by frame at world points through the level's camera.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/Game.h"
#include "app/Systems.h"
#include "levels/GameManager.h"
#include "levels/actors/EnemyScript.h"
#include "platform/core/Assets.h"
#include "platform/core/BuildList.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/physics/HingeJoint.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderBackend.h"
#include "platform/services/Random.h"
#include "platform/services/Settings.h"

namespace sy::test {

struct MechanismsTest : ::testing::Test {
    Settings store;  // memory only
    Assets assets{STICKYARD_SOURCE_ASSETS};
    BuildList builds;
    Engine engine;
    std::unique_ptr<Systems> systems;
    std::vector<std::string> errors;

    void SetUp() override {
        registerAllTypes();
        Settings::install(&store);
        log::setSink([this](LogLevel level, std::string_view line) {
            if (level == LogLevel::Error) errors.emplace_back(line);
        });
        std::string error;
        ASSERT_TRUE(builds.load(std::string(STICKYARD_SOURCE_ASSETS) + "/data/build.json", error)) << error;
        engine.makeCurrent();
        engine.setAssets(&assets);
        engine.setBuildList(&builds);
        Options options;
        options.ads = "none";
        systems = std::make_unique<Systems>(engine, assets, options, std::make_unique<HeadlessBackend>(1280, 720), false);
        random().seed(1234);
        input().reset();
    }
    void TearDown() override {
        engine.unloadAll();
        systems.reset();
        input().reset();
        log::setSink(nullptr);
        Settings::install(nullptr);
    }

    void open(const std::string& scene) {
        ASSERT_TRUE(engine.loadSceneNow(scene)) << engine.loadHistory().back()->error;
    }
    void frames(int n, float dt = 1.0f / 60) {
        for (int i = 0; i < n; ++i) {
            input().beginFrame();
            engine.frame(dt);
        }
    }
    // Frames until `seconds` of game time have passed.
    void run(double seconds, float dt = 1.0f / 60) {
        const double end = engine.clock().time + seconds;
        while (engine.clock().time < end - 1e-9) frames(1, dt);
    }
    SceneObject& spawn(const std::string& id, Vec3 at = {0, 0, 0}) {
        SceneObject* t = assets.templateRoot(id);
        if (!t) throw std::runtime_error("no template " + id);
        return instantiate(*t, at, Quat{1, 0, 0, 0});
    }

    // --- the pointer, at world points through the main camera ---
    static Vec2 px(Vec2 world) {
        const Vec3 s = Camera::main()->worldToScreen({world.x, world.y, 0});
        return {s.x, s.y};
    }
    void press(Vec2 at) {
        input().beginFrame();
        input().pointerPress(px(at));
        engine.frame(1.0f / 60);
    }
    void hold(Vec2 at) {
        input().beginFrame();
        input().pointerMove(px(at));
        engine.frame(1.0f / 60);
    }
    void release(Vec2 at) {
        input().beginFrame();
        input().pointerMove(px(at));
        input().pointerRelease(px(at));
        engine.frame(1.0f / 60);
    }

    // --- the level ---
    GameManager& manager() {
        GameManager* gm = engine.findFirst<GameManager>();
        if (!gm) throw std::runtime_error("no GameManager");
        return *gm;
    }
    std::vector<EnemyScript*> enemies() { return engine.findAll<EnemyScript>(); }
    // A body part of an enemy by a fragment of its name ("CharHand"), two levels under it.
    static SceneObject* part(EnemyScript& enemy, const std::string& fragment) {
        SceneObject* found = nullptr;
        enemy.object().visit([&](SceneObject& o) {
            if (!found && o.name().find(fragment) != std::string::npos && o.parent() && o.parent()->parent() == &enemy.object())
                found = &o;
        }, false);
        return found;
    }
    static int hingesOn(const SceneObject& o) {
        int on = 0;
        for (auto& b : o.behaviours())
            if (auto* h = dynamic_cast<HingeJoint*>(b.get()); h && h->enabled()) ++on;
        return on;
    }
    int errorsWith(const std::string& fragment) const {
        int n = 0;
        for (auto& e : errors) n += e.find(fragment) != std::string::npos;
        return n;
    }
};

}  // namespace sy::test
