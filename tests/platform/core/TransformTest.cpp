/*
 * Writes poses onto scene objects through the local and world setters and reads them back through
 * the getters, so the parent chain is followed both down to world space and back to local space.
 * The fixture gives each test its own engine, so objects never leak from one test to the next.
 * Angles are in degrees. The last test needs no engine and checks the angle conversions alone.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"

using namespace sy;

namespace {

void expectNear(Vec3 a, Vec3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

struct TransformTest : ::testing::Test {
    Engine engine;
};

TEST_F(TransformTest, LocalAnglesReadBackAsWritten) {
    auto& o = engine.createObject("o");
    o.setLocalEulerAngles({0, 180, 370});
    expectNear(o.localEulerAngles(), {0, 180, 370});
}

TEST_F(TransformTest, WorldPoseComposesThroughParents) {
    auto& p = engine.createObject("p");
    auto& c = engine.createObject("c", &p);
    p.setLocalPosition({10, 0, 0});
    p.setLocalEulerAngles({0, 0, 90});
    p.setLocalScale({2, 2, 1});
    c.setLocalPosition({1, 0, 0});
    // Scale applies first, then rotation, then position: (1, 0, 0) doubles to (2, 0, 0), turns 90
    // degrees to (0, 2, 0) and shifts to (10, 2, 0).
    expectNear(c.position(), {10, 2, 0});
    EXPECT_NEAR(c.eulerAngles().z, 90, 1e-3);
    expectNear(c.lossyScale(), {2, 2, 1});
    c.setPosition({0, 0, 0});
    expectNear(c.position(), {0, 0, 0});
}

TEST_F(TransformTest, YAngleOf180MirrorsAndSpinNarrows) {
    auto& o = engine.createObject("o");
    o.setLocalEulerAngles({0, 180, 0});
    const Vec3 right = o.transformPoint({1, 0, 0});
    EXPECT_NEAR(right.x, -1, 1e-5);
    o.setLocalEulerAngles({0, 60, 0});
    EXPECT_NEAR(o.transformPoint({1, 0, 0}).x, 0.5f, 1e-5);
}

TEST_F(TransformTest, ReparentKeepsWorldOrLocalAsAsked) {
    auto& a = engine.createObject("a");
    auto& b = engine.createObject("b");
    b.setLocalPosition({5, 5, 0});
    a.setLocalPosition({1, 1, 0});
    a.setParent(&b, Keep::WorldPosition);
    expectNear(a.position(), {1, 1, 0});
    // Keeping the world position rewrites the local one: (1, 1) - (5, 5) = (-4, -4).
    expectNear(a.localPosition(), {-4, -4, 0});
    a.setParent(nullptr, Keep::LocalPosition);
    expectNear(a.position(), {-4, -4, 0});
}

TEST_F(TransformTest, MovesAlongOwnAxesAndAroundPoints) {
    auto& o = engine.createObject("o");
    o.setLocalEulerAngles({0, 0, 90});
    o.translate({1, 0, 0});
    // After the 90 degree turn the object's own x axis points along world y, so the step lands on
    // (0, 1, 0).
    expectNear(o.position(), {0, 1, 0});
    o.rotateAround({0, 0, 0}, {0, 0, 1}, 90);
    expectNear(o.position(), {-1, 0, 0});
    // Going around a point also turns the object itself: 90 + 90 = 180.
    EXPECT_NEAR(o.eulerAngles().z, 180, 1e-3);
    o.rotate({0, 0, 30});
    EXPECT_NEAR(o.localEulerAngles().z, 210, 1e-3);
}

TEST_F(TransformTest, VersionChangesWhenAnAncestorMoves) {
    auto& p = engine.createObject("p");
    auto& c = engine.createObject("c", &p);
    const auto v = c.transformVersion();
    // Reading the version must not change it, or callers comparing versions would see a move each
    // time.
    EXPECT_EQ(c.transformVersion(), v);
    p.setLocalPosition({1, 0, 0});
    EXPECT_NE(c.transformVersion(), v);
}

TEST(AngleMath, WrapsAndRoundTrips) {
    EXPECT_FLOAT_EQ(wrapDegrees(-10), 350);
    EXPECT_FLOAT_EQ(wrapDegrees(370), 10);
    for (Vec3 e : {Vec3(0, 0, 45), Vec3(10, 20, 30), Vec3(0, 180, 30), Vec3(350, 5, 270)}) {
        const Vec3 back = eulerFromQuat(quatFromEuler(e));
        const Quat a = quatFromEuler(e), b = quatFromEuler(back);
        // A quaternion and its negative are the same rotation, so the absolute dot product is
        // compared. The angles themselves may come back as a different but equal triple.
        EXPECT_NEAR(std::abs(glm::dot(a, b)), 1.0f, 1e-5) << e.x << " " << e.y << " " << e.z;
    }
}

}  // namespace
