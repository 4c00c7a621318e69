#include <cmath>
#include <glm/geometric.hpp>

#include "SandboxWorld.h"
#include "platform/physics/Contact.h"
#include "ragdoll/balance/Balance.h"
#include "sandbox/Drag.h"
#include "sandbox/DragThrow.h"
#include "sandbox/GroundDrag.h"

using namespace sy;

namespace {

using Dragging = test::SandboxWorld;

TEST_F(Dragging, TheTouchedPointStaysUnderTheFingerAndAStillReleaseThrowsNothing) {
    SceneObject& crate = box("Crate", {0, 0}, nullptr, {3, 1});
    auto& d = crate.add<DragThrow>();
    frames(1);
    press({1, 0});  // 1 unit right of the centre
    EXPECT_TRUE(d.MouseDown);
    EXPECT_NEAR(d.offset.x, -1, 1e-4);
    hold({3, 2});
    EXPECT_NEAR(crate.position().x, 2, 1e-3);
    EXPECT_NEAR(crate.position().y, 2, 1e-3);
    hold({1, 0});
    release({1, 0});  // back where it began: a zero swipe
    frames(2);
    EXPECT_FALSE(d.MouseDown);
    const Vec2 v = crate.get<RigidBody>()->velocity();
    EXPECT_NEAR(v.x, 0, 1e-3);
    EXPECT_NEAR(v.y, 0, 1e-3);
}

TEST_F(Dragging, TheSwipeInPixelsTimesSpeedIsTheThrowWhateverItsDuration) {
    // 200 pixels right with speed 5: a force of (1000, 0) over one 0.02 s step on 1 kg.
    for (int holdFrames : {1, 30}) {
        SceneObject& crate = box("Crate", {0, 0});
        crate.get<RigidBody>()->setMass(1);
        auto& d = crate.add<DragThrow>();
        frames(1);
        const Vec2 from{0, 0}, to{200 / kPixelsPerUnit, 0};
        press(from);
        for (int i = 0; i < holdFrames; ++i) hold(to);
        release(to);
        frames(2);
        EXPECT_NEAR(d.mouseSpeed.x, -200, 0.01) << holdFrames;
        EXPECT_NEAR(crate.get<RigidBody>()->velocity().x, 1000 * 0.02f, 0.05f) << holdFrames;
        engine.destroy(crate);
        frames(1);
    }
}

TEST_F(Dragging, WithParentTheParentMovesWhileOnlyThePartSpins) {
    SceneObject& figure = engine.createObject("Figure");
    SceneObject& part = box("Part", {0, 0}, &figure);
    auto& d = part.add<DragThrow>();
    d.Parent = true;
    frames(1);
    press({0, 0});
    for (int i = 0; i < 59; ++i) hold({1, 0});
    // 60 frames of 1/60 s held: 90 degrees on the part, none on the parent.
    EXPECT_NEAR(part.localEulerAngles().z, 90, 0.01);
    EXPECT_NEAR(figure.localEulerAngles().z, 0, 1e-6);
    EXPECT_NEAR(figure.position().x, 1, 1e-3);
    release({1, 0});
    const float after = part.localEulerAngles().z;
    frames(10);
    EXPECT_FLOAT_EQ(part.localEulerAngles().z, after);
}

TEST_F(Dragging, AHeldGroundTurns36DegreesASecondAndIsNeverThrown) {
    SceneObject& ground = engine.createObject("Ground");
    ground.add<BoxCollider>().setSize({4, 1});
    auto& g = ground.add<GroundDrag>();
    frames(1);
    press({0, 0});
    for (int i = 0; i < 119; ++i) hold({0, 0});
    EXPECT_NEAR(ground.localEulerAngles().z, 72, 0.01);
    release({2, 1});
    EXPECT_FALSE(g.MouseDown);
    EXPECT_NEAR(g.mouseSpeed.x, -2 * kPixelsPerUnit, 0.01);
}

TEST_F(Dragging, PlainDragKeepsTheObjectOnTheZeroPlane) {
    SceneObject& o = box("Prop", {0, 0});
    o.setPosition({0, 0, 4});
    o.add<Drag>();
    frames(1);
    press({0.5f, 0});
    hold({2.5f, 1});
    EXPECT_NEAR(o.position().x, 2, 1e-3);
    EXPECT_NEAR(o.position().y, 1, 1e-3);
    EXPECT_EQ(o.position().z, 0);
    EXPECT_EQ(o.localEulerAngles().z, 0);
}

// A crate thrown right by a 100-pixel swipe with Force 2 runs into an upright part while the
// pointer is still at the release point: the part is pushed with (-100, 0) x (+1) x 2 and its
// balance is off for 3 seconds, counted from the first contact even when a second one follows.
TEST_F(Dragging, RunningIntoAnUprightBodyKnocksItsBalanceOutForThreeSeconds) {
    SceneObject& crate = box("Crate", {-3, 0});
    auto& d = crate.add<DragThrow>();
    d.Force = 2;
    SceneObject& part = box("Chest", {3, 0});
    part.get<RigidBody>()->setMass(1);
    auto& balance = part.add<Balance>();
    frames(1);
    press({-3, 0});
    release({-3 + 100 / kPixelsPerUnit, 0});
    Contact c;
    c.object = &part;
    d.onContactBegin(c);
    EXPECT_FALSE(balance.enabled());
    frames(1, 0.02f);
    EXPECT_NEAR(part.get<RigidBody>()->velocity().x, -200 * 0.02f, 1e-3);
    frames(50, 0.02f);  // 1 s
    d.onContactBegin(c);
    frames(99, 0.02f);  // 2.98 s after the first contact
    EXPECT_FALSE(balance.enabled());
    frames(2, 0.02f);
    EXPECT_TRUE(balance.enabled());
}

// The push needs a throw of its own. A crate never picked up runs into the upright part with the
// pointer resting away from the screen's corner (measured from no touch-down at all that would be
// a swipe of hundreds of pixels), and a crate thrown 4 s earlier does the same: the part loses its
// balance as before but is not shoved.
TEST_F(Dragging, WithoutAThrowOfItsOwnRunningIntoAnUprightBodyPushesNothing) {
    for (bool thrownLongAgo : {false, true}) {
        SCOPED_TRACE(thrownLongAgo);
        SceneObject& crate = box("Crate", {-3, 0});
        auto& d = crate.add<DragThrow>();
        d.Force = 2;
        SceneObject& part = box("Chest", {3, 0});
        part.get<RigidBody>()->setGravityScale(0);
        auto& balance = part.add<Balance>();
        frames(1);
        if (thrownLongAgo) {
            press({-3, 0});
            release({-3 + 100 / kPixelsPerUnit, 0});
            crate.get<RigidBody>()->setVelocity({0, 0});
            frames(240);
        }
        hold({5, 4});  // the pointer moves on, nothing held
        Contact c;
        c.object = &part;
        d.onContactBegin(c);
        EXPECT_FALSE(balance.enabled());
        frames(1, 0.02f);
        EXPECT_NEAR(glm::length(part.get<RigidBody>()->velocity()), 0, 1e-3);
        engine.destroy(crate);
        engine.destroy(part);
        frames(1);
    }
}

}  // namespace
