// Finger-mode tests: the engine over the game's asset folder and build list
// (support/GameFixture.h) with only a physics world of its own plugged in, and helpers for
// building a run in code.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "finger/GameController.h"
#include "platform/audio/AudioTypes.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Sprite.h"
#include "platform/render/animation/AnimationTypes.h"
#include "support/GameFixture.h"

namespace sy::test {

struct FingerTest : EngineTest {
    std::unique_ptr<PhysicsWorld> world;

    std::uint32_t randomSeed() const override { return 99; }

    void SetUp() override {
        EngineTest::SetUp();
        if (HasFatalFailure()) return;
        registerSpriteAssets(assets);
        registerAudioAssets(assets);
        registerAnimationAssets(assets);
        world = std::make_unique<PhysicsWorld>();
        world->makeCurrent();
        engine.addSystem(*world);
    }
    void TearDown() override {
        engine.unloadAll();
        if (world) engine.removeSystem(*world);
        EngineTest::TearDown();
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
