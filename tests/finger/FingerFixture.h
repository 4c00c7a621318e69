// Finger-mode tests: an engine of their own with the physics world, the game's asset folder and
// build list, a memory-only settings store, and helpers for building a run in code.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/Game.h"
#include "finger/GameController.h"
#include "platform/core/Assets.h"
#include "platform/core/BuildList.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/audio/AudioTypes.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Sprite.h"
#include "platform/render/animation/AnimationTypes.h"
#include "platform/services/Random.h"
#include "platform/services/Settings.h"

namespace sy::test {

struct FingerTest : ::testing::Test {
    Settings store;  // memory only
    Assets assets{STICKYARD_SOURCE_ASSETS};
    BuildList builds;
    Engine engine;
    std::unique_ptr<PhysicsWorld> world;
    std::vector<std::string> errors;

    void SetUp() override {
        registerAllTypes();
        Settings::install(&store);
        log::setSink([this](LogLevel level, std::string_view line) {
            if (level == LogLevel::Error) errors.emplace_back(line);
        });
        std::string error;
        ASSERT_TRUE(builds.load(std::string(STICKYARD_SOURCE_ASSETS) + "/data/build.json", error)) << error;
        registerSpriteAssets(assets);
        registerAudioAssets(assets);
        registerAnimationAssets(assets);
        engine.setAssets(&assets);
        engine.setBuildList(&builds);
        engine.makeCurrent();
        world = std::make_unique<PhysicsWorld>();
        world->makeCurrent();
        engine.addSystem(*world);
        random().seed(99);
    }
    void TearDown() override {
        engine.unloadAll();
        engine.removeSystem(*world);
        log::setSink(nullptr);
        Settings::install(nullptr);
    }

    void frames(int n, float dt = 1.0f / 60) {
        for (int i = 0; i < n; ++i) engine.frame(dt);
    }

    // Twenty groups, two per tag, each at x 0 and the given height (or only the tags listed).
    std::vector<SceneObject*> makeGroups(float y = 8.5f, std::vector<int> kinds = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}) {
        std::vector<SceneObject*> out;
        for (int copy = 0; copy < 2; ++copy)
            for (int k : kinds) {
                SceneObject& g = engine.createObject("G" + std::to_string(k) + (copy ? "b" : "a"));
                g.setTag("Group" + std::to_string(k));
                g.setPosition({0, y, 0});
                out.push_back(&g);
            }
        return out;
    }

    GameController& makeController() {
        SceneObject& o = engine.createObject("GameController");
        return o.add<GameController>();
    }
};

}  // namespace sy::test
