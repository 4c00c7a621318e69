// Shared set-up for the puzzle-level tests: a whole headless engine (physics, UI, audio, render)
// over the game's own assets and build list, a fresh memory-only settings store, and the log
// captured, so a test can open a real level or build a small scene in code.
#pragma once

#include <gtest/gtest.h>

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
#include "platform/render/RenderBackend.h"
#include "platform/services/Random.h"
#include "platform/services/Settings.h"

namespace sy::test {

struct LevelsTest : ::testing::Test {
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
    }
    void TearDown() override {
        engine.unloadAll();
        systems.reset();
        log::setSink(nullptr);
        Settings::install(nullptr);
    }

    void open(const std::string& scene) {
        ASSERT_TRUE(engine.loadSceneNow(scene)) << engine.loadHistory().back()->error;
    }
    void frames(int n, float dt = 1.0f / 60) {
        for (int i = 0; i < n; ++i) engine.frame(dt);
    }
    // Runs frames until `seconds` of game time have passed.
    void run(double seconds, float dt = 1.0f / 60) {
        const double end = engine.clock().time + seconds;
        while (engine.clock().time < end - 1e-9) engine.frame(dt);
    }
    SceneObject& spawn(const std::string& id, Vec3 at = {0, 0, 0}) {
        SceneObject* t = assets.templateRoot(id);
        if (!t) throw std::runtime_error("no template " + id);
        return instantiate(*t, at, Quat{1, 0, 0, 0});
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
    bool loggedError(const std::string& fragment) const {
        for (auto& e : errors)
            if (e.find(fragment) != std::string::npos) return true;
        return false;
    }
};

}  // namespace sy::test
