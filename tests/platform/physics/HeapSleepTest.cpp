// A big heap never sleeps as one group (something in it always slides), so while many bodies
// are awake those of it that rest are held still on their own. These tests lower the number of
// awake bodies that calls for it to two, and build the smallest heap that shows it: a wide block
// on the ground with a small block rubbing back and forth on top, which keeps the group awake.
#include <gtest/gtest.h>

#include <cmath>

#include "PhysicsFixture.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/PointEffector.h"

namespace sy::test {
namespace {

PhysicsSettings smallHeaps() {
    PhysicsSettings s;
    s.heapSleepBodies = 2;
    return s;
}

class HeapSleep : public PhysicsFixture {
public:
    HeapSleep() : PhysicsFixture(smallHeaps()) {}

    // The wide block, the rubbing one on it, and whatever else the test puts on the block.
    void buildHeap() {
        floor = &ground();
        block = &box("Block", {0, 0.5f}, {4, 1});
        block->get<RigidBody>()->setMass(10);
        rubber = &box("Rubber", {-1, 1.25f}, {0.5f, 0.5f});
    }
    // Steps with the rubbing block sliding to and fro at 0.3 units/s (a limb that never rests).
    void rub(float s) {
        for (int i = 0; i < int(s * 60 + 0.5f); ++i) {
            const float phase = std::fmod(float(rubbed++) / 60.0f, 2.0f);
            rubber->get<RigidBody>()->setVelocity({phase < 1 ? 0.3f : -0.3f, 0});
            const float was = pos(*rubber).y;
            step();
            sank = std::max(sank, was - pos(*rubber).y);
        }
    }
    float sank = 0;  // the most the rubbing block went down in a step
    RigidBody& body(SceneObject* o) { return *o->get<RigidBody>(); }

    SceneObject* floor = nullptr;
    SceneObject* block = nullptr;
    SceneObject* rubber = nullptr;
    int rubbed = 0;
};

TEST_F(HeapSleep, WhatRestsIsHeldStillWhileTheRestOfItsGroupMoves) {
    buildHeap();
    SceneObject& crate = box("Crate", {1.2f, 1.5f}, {1, 1});
    rub(3);
    EXPECT_FALSE(body(block).isAwake());
    EXPECT_FALSE(body(&crate).isAwake());
    EXPECT_TRUE(body(rubber).isAwake());
    const Vec2 blockAt = pos(*block), crateAt = pos(crate);
    rub(3);
    EXPECT_EQ(pos(*block), blockAt);
    EXPECT_EQ(pos(crate), crateAt);
    EXPECT_TRUE(body(rubber).isAwake());
    // It lay on the block as it was held, as before: no step in which it found nothing there.
    EXPECT_LT(sank, 0.001f);
}

TEST_F(HeapSleep, AHeldBodyKeepsItsMassAndInertia) {
    buildHeap();
    RigidBody& b = body(block);
    b.setUseAutoMass(true);
    step();
    const float mass = b.mass(), inertia = b.inertia();
    rub(3);
    ASSERT_FALSE(b.isAwake());
    EXPECT_FLOAT_EQ(b.mass(), mass);
    EXPECT_FLOAT_EQ(b.inertia(), inertia);
    b.addForce({1, 0}, ForceMode::Impulse);
    step();
    EXPECT_FLOAT_EQ(b.mass(), mass);  // released with the mass of its colliders, not Box2D's own
}

// Each way a held body must move again, with what shows that it did.
TEST_F(HeapSleep, AHeldBodyMovesAgainWhenPushedHitOrLeftWithoutSupport) {
    enum class Way { Pushed, Teleported, HitFast, ThrownFromAfar, SupportGone, FigurePushed, FanOn };
    const struct {
        const char* name;
        Way way;
    } cases[] = {
        {"pushed by code", Way::Pushed},
        {"moved by its transform", Way::Teleported},
        {"hit by a falling ball", Way::HitFast},
        {"hit by a ball that flew fast for many steps", Way::ThrownFromAfar},
        {"what it lies on removed", Way::SupportGone},
        {"another part of its figure pushed", Way::FigurePushed},
        {"a fan beside it turned on", Way::FanOn},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        buildHeap();
        SceneObject& crate = box("Crate", {1.2f, 1.5f}, {1, 1});
        SceneObject& arm = box("Arm", {0.2f, 1.1f}, {1, 0.2f});
        SceneObject& fan = object("Fan", {3.2f, 1.5f});
        auto& reach = fan.add<CircleCollider>();
        reach.setRadius(1.6f);
        reach.setTrigger(true);
        auto& push = fan.add<PointEffector>();
        push.setForceMagnitude(0);
        auto& hinge = arm.add<HingeJoint>();
        hinge.setConnectedBody(block->get<RigidBody>());
        rub(3);
        ASSERT_FALSE(body(block).isAwake());
        ASSERT_FALSE(body(&crate).isAwake());
        ASSERT_FALSE(body(&arm).isAwake());
        const Vec2 crateAt = pos(crate);
        SceneObject* ball = nullptr;
        switch (c.way) {
            case Way::Pushed: body(&crate).addForce({30, 0}, ForceMode::Impulse); break;
            case Way::Teleported: crate.setPosition({crateAt.x, crateAt.y + 1, 0}); break;
            case Way::HitFast:
                ball = &this->ball("Ball", {crateAt.x, crateAt.y + 1.2f}, 0.3f);
                body(ball).setVelocity({0, -8});
                break;
            case Way::ThrownFromAfar:
                ball = &this->ball("Ball", {crateAt.x + 5, crateAt.y}, 0.3f);
                body(ball).setGravityScale(0);
                body(ball).setVelocity({-10, 0});
                rub(0.4f);  // about to reach it
                break;
            case Way::SupportGone: engine.destroy(*block); break;
            case Way::FigurePushed: body(&arm).addForce({0, 5}, ForceMode::Impulse); break;
            case Way::FanOn: push.setForceMagnitude(300); break;
        }
        rub(4 / 60.0f);
        if (c.way == Way::FigurePushed) EXPECT_TRUE(body(block).isAwake());
        else EXPECT_TRUE(body(&crate).isAwake());
        rub(1);
        switch (c.way) {
            case Way::Pushed: EXPECT_GT(pos(crate).x, crateAt.x + 0.3f); break;
            case Way::Teleported: EXPECT_LT(pos(crate).y, crateAt.y + 0.1f); break;  // fell back
            case Way::HitFast: EXPECT_GT(pos(*ball).y, pos(crate).y + 0.7f); break;  // on the crate, not in it
            case Way::ThrownFromAfar:  // pushed along the block, the ball not in it
                EXPECT_LT(pos(crate).x, crateAt.x - 0.3f);
                EXPECT_GT(pos(*ball).x, pos(crate).x + 0.75f);
                break;
            case Way::SupportGone: EXPECT_LT(pos(crate).y, crateAt.y - 0.5f); break;
            case Way::FigurePushed: EXPECT_NE(pos(arm), Vec2(0.2f, 1.1f)); break;
            case Way::FanOn: EXPECT_LT(pos(crate).x, crateAt.x - 0.3f); break;  // blown away from it
        }
        for (SceneObject* o : {floor, c.way == Way::SupportGone ? nullptr : block, rubber, &crate, &arm, &fan, ball})
            if (o) engine.destroy(*o);
        step();
        rubbed = 0;
    }
}

// Holding and letting go makes a body's contacts afresh; what already touched it gets no second
// "hit" (a blade lying on a held figure would cut it each time), but a real hit still counts.
TEST_F(HeapSleep, HoldingAndLettingGoSendsNoNewContactsButHitsStillCount) {
    buildHeap();
    SceneObject& crate = box("Crate", {1.2f, 1.5f}, {1, 1});
    Probe& probe = crate.add<Probe>();
    rub(3);
    ASSERT_FALSE(body(&crate).isAwake());
    const size_t landed = probe.contacts.size();  // the block it landed on
    body(block).addForce({0, 1}, ForceMode::Impulse);  // lets the block and the crate on it go
    rub(1);
    EXPECT_EQ(probe.contacts.size(), landed);
    ball("Ball", {1.2f, 5}, 0.3f);
    rub(1);
    ASSERT_EQ(probe.contacts.size(), landed + 1);
    EXPECT_EQ(probe.contacts.back().otherObject->name(), "Ball");
    // Something new where a held body lies (a blast's shape) touches it at once.
    rub(3);
    ASSERT_FALSE(body(&crate).isAwake());
    staticBox("Blast", pos(crate), {0.5f, 0.5f});
    step(2);
    ASSERT_EQ(probe.contacts.size(), landed + 2);
    EXPECT_EQ(probe.contacts.back().otherObject->name(), "Blast");
}

using FewBodies = PhysicsFixture;  // the game's own number of awake bodies

TEST_F(FewBodies, ASmallGroupThatCannotSleepIsNotHeld) {
    ground();
    SceneObject& block = box("Block", {0, 0.5f}, {4, 1});
    SceneObject& rubber = box("Rubber", {-1, 1.25f}, {0.5f, 0.5f});
    for (int i = 0; i < 180; ++i) {
        rubber.get<RigidBody>()->setVelocity({(i / 60) % 2 == 0 ? 0.3f : -0.3f, 0});
        step();
    }
    EXPECT_TRUE(block.get<RigidBody>()->isAwake());
}

}  // namespace
}  // namespace sy::test
