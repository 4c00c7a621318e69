// Shared set-up for the sandbox tests: an engine of their own with a fixed random seed, and
// objects built while switched off, so their creation hooks see the fields the test sets.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/core/Engine.h"
#include "platform/services/Random.h"

namespace sy::test {

struct SandboxTest : ::testing::Test {
    Engine engine;

    void SetUp() override {
        engine.makeCurrent();
        random().seed(1234);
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
