// Shared set-up of the packages tests: an engine with a physics world, and sprites made from
// shape descriptions as the game's asset files write them.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/geometry/Image.h"
#include "platform/packages/PackageTypes.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/RenderTypes.h"
#include "platform/render/Sprite.h"

namespace sy::test {

inline std::shared_ptr<const Sprite> shapeSprite(const std::string& json) {
    std::string error;
    auto s = spriteFromJson("test/shape", json, "test sprite", error);
    EXPECT_TRUE(s) << error;
    return s;
}

// Visible area of a picture in world units: pixels with alpha at or above the threshold.
inline float visibleArea(const Sprite& s, int threshold = 128) {
    const Image& img = s.image();
    long long n = 0;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) n += img.alpha(x, y) >= threshold;
    return float(n) / (s.mapping.pixelsPerUnit * s.mapping.pixelsPerUnit);
}

struct PhysicsScene : ::testing::Test {
    Engine engine;
    PhysicsWorld world;
    void SetUp() override {
        // Before any behaviour is made: event lists find their targets' types by registration.
        registerPhysicsTypes();
        registerRenderTypes();
        registerPackageTypes();
        engine.addSystem(world);
    }
    // Frames of one fixed physics step each.
    void steps(int n) {
        for (int i = 0; i < n; ++i) engine.frame(0.02f);
    }
};

}  // namespace sy::test
