// Arrow portals: entry and exit, the partner switched off, the switch, the guard against an
// exit that lies inside a portal, and what passes through untouched.
#include <glm/geometric.hpp>

#include "MechanismsFixture.h"
#include "levels/mechanisms/InPortal.h"
#include "levels/mechanisms/OutPortal.h"
#include "levels/mechanisms/TurnOnPortal.h"
#include "levels/weapons/ArrowScript.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/RigidBody.h"

namespace sy::test {
namespace {

// The fixture builds one linked pair of portals for each test: the entry at x 0, height 15, and
// its partner off to the side at height 20. Tests fire plain objects at the entry and then look
// for an ArrowScript, which only a launched arrow carries here.
struct PortalTest : MechanismsTest {
    SceneObject* in = nullptr;
    SceneObject* out = nullptr;

    void SetUp() override {
        MechanismsTest::SetUp();
        open("Level1");
        frames(1);
        in = &spawn("levels/mechanisms/InPortal", {0, 15, 0});
        out = &spawn("levels/mechanisms/OutPortal", {12, 20, 0});
        out->setEulerAngles({0, 0, 90});  // fires upwards
        // Each portal needs the other's object, so the links are made after both have been spawned
        // and before the next frame runs.
        in->get<InPortal>()->OutPortalObj = out;
        out->get<OutPortal>()->InPortalObj = in;
        frames(1);
    }
    // A flying object without gravity, heading right from `at`.
    SceneObject& shoot(const std::string& name, Vec2 at) {
        SceneObject& o = engine.createObject(name);
        o.setPosition({at.x, at.y, 0});
        RigidBody& rb = o.add<RigidBody>();
        rb.setGravityScale(0);
        o.add<BoxCollider>().setSize({0.8f, 0.15f});
        rb.setVelocity({20, 0});
        return o;
    }
    // shoot() never adds an ArrowScript, so the objects shot in by hand are not counted here.
    std::vector<ArrowScript*> launched() { return engine.findAll<ArrowScript>(); }
    // Runs until the first fresh arrow appears (at most a second) and returns it as it was made.
    ArrowScript* firstLaunched() {
        // One frame at a time, so the arrow is caught before it has flown away from its exit. A
        // shot from x -4 at speed 20 needs about 0.2 s to reach x 0, well inside the limit.
        for (int i = 0; i < 60; ++i) {
            frames(1);
            if (auto l = launched(); !l.empty()) return l.front();
        }
        return nullptr;
    }
    static float angleBetween(const SceneObject& a, const SceneObject& b) {
        // The product is the turn that leads from b to a. Equal orientations give the identity,
        // whose angle is 0.
        return glm::degrees(glm::angle(a.rotation() * glm::inverse(b.rotation())));
    }
};

TEST_F(PortalTest, AnArrowIntoTheEntryLeavesThePartnerPointingThePartnersWay) {
    const Ref<SceneObject> arrow(&shoot("Arrow", {-4, 15}));
    ArrowScript* fresh = firstLaunched();
    ASSERT_TRUE(fresh);
    EXPECT_FALSE(arrow) << "the arrow that went in is gone";
    EXPECT_LT(glm::distance(fresh->object().position(), out->findChild("Exit")->position()), 1e-3f);
    // The shot flew right and the partner is turned by 90 degrees, so a near-zero angle shows that
    // the heading comes from the partner.
    EXPECT_LT(angleBetween(fresh->object(), *out), 0.01f);
    EXPECT_EQ(launched().size(), 1u);
}

TEST_F(PortalTest, WithThePartnerOffTheArrowComesBackOutOfTheSamePortalUntilTheSwitchIsHit) {
    out->setActive(false);
    SceneObject& sw = spawn("levels/mechanisms/PortalSwitch", {-8, 10, 0});
    sw.get<TurnOnPortal>()->portalobj = out;
    shoot("Arrow", {-4, 15});
    ArrowScript* fresh = firstLaunched();
    ASSERT_TRUE(fresh);
    EXPECT_LT(glm::distance(fresh->object().position(), in->findChild("Exit")->position()), 1e-3f);
    EXPECT_LT(angleBetween(fresh->object(), *in), 0.01f);
    // Removed so that a later firstLaunched() cannot return this old arrow.
    engine.destroy(fresh->object());

    const Ref<SceneObject> switching(&shoot("Arrow", {-12, 10}));
    const Ref<SceneObject> switchAlive(&sw);
    // In 0.5 s at speed 20 the arrow covers about 10 units, from x -12 past the switch at x -8.
    run(0.5);
    EXPECT_TRUE(out->activeSelf());
    EXPECT_FALSE(switchAlive) << "the switch removed itself";
    EXPECT_TRUE(switching) << "the arrow that hit the switch flies on";
    engine.destroy(*switching);
    for (ArrowScript* a : launched()) engine.destroy(a->object());
    frames(1);

    shoot("Arrow", {-4, 15});
    fresh = firstLaunched();
    ASSERT_TRUE(fresh);
    EXPECT_LT(glm::distance(fresh->object().position(), out->findChild("Exit")->position()), 1e-3f);
}

TEST_F(PortalTest, AnArrowFiredInsideThePortalItLeavesIsNotTakenAgain) {
    out->setActive(false);
    // With the exit at the portal's own centre, the fresh arrow starts inside the trigger.
    in->findChild("Exit")->setLocalPosition({0, 0, 0});
    in->setEulerAngles({0, 0, 90});  // its arrows fly up through its own trigger
    shoot("Arrow", {-4, 15});
    ArrowScript* fresh = firstLaunched();
    ASSERT_TRUE(fresh);
    const Ref<SceneObject> first(&fresh->object());
    frames(30);
    EXPECT_TRUE(first) << "the fresh arrow was not taken and replaced";
    EXPECT_EQ(launched().size(), 1u);
}

TEST_F(PortalTest, APartnerWithoutItsPortalFallsBackToThisPortalsExit) {
    engine.destroy(*out);
    SceneObject& stand = engine.createObject("Stand-in");
    in->get<InPortal>()->OutPortalObj = &stand;
    frames(1);
    shoot("Arrow", {-4, 15});
    ArrowScript* fresh = firstLaunched();
    ASSERT_TRUE(fresh);
    EXPECT_LT(glm::distance(fresh->object().position(), in->findChild("Exit")->position()), 1e-3f);
}

TEST_F(PortalTest, TwoArrowsInOneFrameGiveTwoAndOtherObjectsPassUntouched) {
    // Same x and same speed, so both arrows reach the portal in the same frame, with the hand
    // between them.
    shoot("Arrow", {-4, 14.5f});
    shoot("Arrow", {-4, 15.5f});
    const Ref<SceneObject> part(&shoot("CharHand", {-4, 15}));
    run(0.5);
    EXPECT_EQ(launched().size(), 2u);
    EXPECT_TRUE(part) << "a body part is not carried through";
    // Unhindered flight goes from x -4 to about 6 in 0.5 s, so anything above 1 is beyond the
    // portal at x 0.
    EXPECT_GT(part->position().x, 1) << "it flew on through the portal";
}

}  // namespace
}  // namespace sy::test
