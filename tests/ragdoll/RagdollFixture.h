// Shared set-up for the ragdoll tests: an engine of its own, the game's types registered, a
// fixed random seed, and helpers for sprites made in code and objects built while switched off
// (so their creation hooks see the fields the test sets).
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/core/Assets.h"
#include "platform/core/Engine.h"
#include "platform/render/Sprite.h"
#include "platform/services/Random.h"

namespace sy::test {

void registerEverything();

struct RagdollTest : ::testing::Test {
    Engine engine;

    void SetUp() override {
        registerEverything();
        engine.makeCurrent();
        random().seed(1234);
    }

    // A 4 x 4 sprite made in code, told apart by its id.
    static AssetRef<Sprite> sprite(const std::string& id) {
        Image img(4, 4);
        return AssetRef<Sprite>{id, Sprite::fromImage(id, img)};
    }

    // Makes an object that is off until the caller switches it on.
    SceneObject& dormant(const std::string& name, SceneObject* parent = nullptr) {
        SceneObject& o = engine.createObject(name, parent);
        o.setActive(false);
        return o;
    }

    void frames(int n, float dt = 1.0f / 60) {
        for (int i = 0; i < n; ++i) engine.frame(dt);
    }
};

}  // namespace sy::test
