// Shared set-up for tests that run the game's own content: an engine over the game's asset folder
// and build list with every behaviour type registered, a fresh memory-only settings store, the
// log's error lines captured, the random numbers seeded, and the input cleared between frames.
//
// EngineTest adds no engine systems, so a suite can plug in only what it needs (a physics world
// of its own); GameTest adds every system of a headless run (physics, UI, audio, render at
// 1280 x 720, adverts that are never ready) and can open the game's scenes.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/Game.h"
#include "app/Systems.h"
#include "platform/core/Assets.h"
#include "platform/core/BuildList.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderBackend.h"
#include "platform/services/Random.h"
#include "platform/services/Settings.h"

namespace sy::test {

struct EngineTest : ::testing::Test {
    Settings store;  // memory only
    Assets assets{STICKYARD_SOURCE_ASSETS};
    BuildList builds;
    Engine engine;
    std::vector<std::string> errors;

    virtual std::uint32_t randomSeed() const { return 1234; }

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
        random().seed(randomSeed());
        input().reset();
    }
    void TearDown() override {
        engine.unloadAll();
        input().reset();
        log::setSink(nullptr);
        Settings::install(nullptr);
    }

    // Frames with no new input: a press or release of an earlier frame is not seen again.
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
    int errorsWith(const std::string& fragment) const {
        int n = 0;
        for (auto& e : errors) n += e.find(fragment) != std::string::npos;
        return n;
    }
    bool loggedError(const std::string& fragment) const { return errorsWith(fragment) > 0; }

    // A tap at a world point through the main camera: one frame down, one frame up.
    void tap(Vec2 world) {
        const Vec3 s = Camera::main()->worldToScreen({world.x, world.y, 0});
        input().beginFrame();
        input().pointerPress({s.x, s.y});
        engine.frame(1.0f / 60);
        input().beginFrame();
        input().pointerRelease({s.x, s.y});
        engine.frame(1.0f / 60);
    }
};

struct GameTest : EngineTest {
    std::unique_ptr<Systems> systems;

    void SetUp() override {
        EngineTest::SetUp();
        if (HasFatalFailure()) return;
        Options options;
        options.ads = "none";
        systems = std::make_unique<Systems>(engine, assets, options, std::make_unique<HeadlessBackend>(1280, 720), false);
    }
    void TearDown() override {
        // The scene's last hooks still reach the systems; then the systems leave a live engine.
        engine.unloadAll();
        systems.reset();
        EngineTest::TearDown();
    }

    void open(const std::string& scene) {
        ASSERT_TRUE(engine.loadSceneNow(scene)) << engine.loadHistory().back()->error;
    }
    // An object of the active scene by its path from a root ("HUD(Clone)/Won").
    SceneObject* find(const std::string& path) {
        const auto slash = path.find('/');
        const std::string rootName = path.substr(0, slash);
        for (size_t i = 0; i < engine.activeScene().rootCount(); ++i) {
            SceneObject* r = engine.activeScene().root(i);
            if (r->dying() || r->name() != rootName) continue;
            if (slash == std::string::npos) return r;
            if (SceneObject* c = r->findChild(path.substr(slash + 1))) return c;
        }
        return nullptr;
    }
};

}  // namespace sy::test
