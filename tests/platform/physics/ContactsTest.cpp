// Contact-begin and trigger-enter events: when they arrive, to whom, once per collider pair,
// which body-type pairs give them, and what hooks may do while they arrive.
#include "PhysicsFixture.h"
#include "platform/physics/HingeJoint.h"

namespace sy::test {
namespace {

class Contacts : public PhysicsFixture {};

TEST_F(Contacts, PointsArriveAfterTheStepOnBothSides) {
    SceneObject& floor = ground();
    auto& floorProbe = floor.add<Probe>();
    // The crate's underside starts at 1 - 0.5 = 0.5, so it has to fall before it touches the floor
    // at 0.
    SceneObject& crate = box("Crate", {0.25f, 1.0f}, {1, 1});
    auto& crateProbe = crate.add<Probe>();
    Vec2 seenAt{0, 0}, bodyAt{0, 0};
    // Reads both the transform and the body while the hook runs; reading them after the step would
    // not show which was written first.
    crateProbe.whenContact = [&](const Contact&) {
        seenAt = pos(crate);
        bodyAt = crate.get<RigidBody>()->position();
    };
    seconds(1);

    ASSERT_EQ(crateProbe.contacts.size(), 1u) << "one event, not one per step of resting";
    ASSERT_EQ(floorProbe.contacts.size(), 1u);
    // References into the probes' lists, usable here because no further step adds events to them.
    const auto& c = crateProbe.contacts[0];
    const auto& g = floorProbe.contacts[0];
    EXPECT_EQ(c.otherObject, &floor);
    EXPECT_EQ(c.own, crate.get<Collider>());
    EXPECT_EQ(g.otherObject, &crate);
    EXPECT_EQ(c.step, g.step);
    EXPECT_NEAR(seenAt.y, bodyAt.y, 1e-6f) << "the transform was written before the hook";
    EXPECT_LT(seenAt.y, 1.0f);
    // A flat side resting on a flat floor gives two points, the ends of the shared edge.
    ASSERT_EQ(c.points.size(), 2u);
    for (Vec2 p : c.points) {
        EXPECT_NEAR(p.y, 0.0f, 0.05f);
        // The crate covers x from 0.25 - 0.5 = -0.25 to 0.75; the limits add 0.05 on each side.
        EXPECT_GE(p.x, -0.3f);
        EXPECT_LE(p.x, 0.8f);
    }
    // Both sides get the same points, while the normal is turned round so that each side reads it
    // from itself to the other.
    EXPECT_EQ(g.points, c.points);
    EXPECT_NEAR(c.normal.y, -1.0f, 1e-4f) << "from the crate toward the floor";
    EXPECT_NEAR(g.normal.y, 1.0f, 1e-4f);
}

TEST_F(Contacts, OneEventPerColliderPairHoweverManyPiecesTouch) {
    ground();
    // An arch: two feet, which no single convex piece can hold.
    SceneObject& arch = object("Arch", {0, 1});
    arch.add<RigidBody>();
    auto& poly = arch.add<PolygonCollider>();
    // The feet cover x from -1 to -0.5 and from 0.5 to 1, with a gap 0.5 high between them.
    poly.setPoints({{-1, 0}, {-0.5f, 0}, {-0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0}, {1, 0}, {1, 1}, {-1, 1}});
    auto& probe = arch.add<Probe>();
    seconds(1.5f);
    EXPECT_GT(poly.shapeCount(), 1);
    ASSERT_EQ(probe.contacts.size(), 1u);
    const auto& pts = probe.contacts[0].points;
    // Two points for each foot, merged into the single event even though different convex pieces
    // touch.
    ASSERT_GE(pts.size(), 4u) << "the points of both feet";
    bool left = false, right = false;
    // The limit of 0.4 sits a little inside the feet, which begin at 0.5, so small contact offsets
    // do not matter.
    for (Vec2 p : pts) left |= p.x < -0.4f, right |= p.x > 0.4f;
    EXPECT_TRUE(left && right);
}

TEST_F(Contacts, TriggerEntryIsReportedOncePerEntryOnBothSides) {
    // The zone covers y from -1 to 1, so a stone dropped from 3 enters and leaves it before it
    // passes -2.
    SceneObject& zone = staticBox("Zone", {0, 0}, {4, 2});
    zone.get<Collider>()->setTrigger(true);
    auto& zoneProbe = zone.add<Probe>();
    SceneObject& stone = ball("Stone", {0, 3}, 0.25f);
    auto& stoneProbe = stone.add<Probe>();
    seconds(1.5f);  // falls through: triggers do not stop it
    EXPECT_LT(pos(stone).y, -2.0f);
    ASSERT_EQ(zoneProbe.triggers.size(), 1u);
    EXPECT_EQ(zoneProbe.triggers[0], stone.get<Collider>());
    ASSERT_EQ(stoneProbe.triggers.size(), 1u);
    EXPECT_EQ(stoneProbe.triggers[0], zone.get<Collider>());
    EXPECT_TRUE(zoneProbe.contacts.empty());

    stone.setPosition({0, 0, 0});  // dropped into it again
    // Without this the stone would keep the speed of its long fall. The overlap had ended, so
    // being placed inside counts as a new entry.
    stone.get<RigidBody>()->setVelocity({0, 0});
    step();
    EXPECT_EQ(zoneProbe.triggers.size(), 2u);
}

TEST_F(Contacts, TriggersSeeEveryBodyTypeAwakeOrAsleep) {
    ground();
    SceneObject& frozen = box("Frozen", {-1, 2}, {0.5f, 0.5f}, BodyType::Kinematic);
    box("Wall", {0, 2}, {0.5f, 0.5f}, BodyType::Static);
    SceneObject& sleeper = box("Sleeper", {1, 0.25f}, {0.5f, 0.5f});
    // Long enough for the sleeper to come to rest and fall asleep, which the asserts below
    // confirm.
    seconds(2);
    ASSERT_FALSE(sleeper.get<RigidBody>()->isAwake());
    ASSERT_FALSE(frozen.get<RigidBody>()->isAwake());

    // A static blast trigger switched on over all three.
    SceneObject& blast = staticBox("Blast", {0, 1}, {4, 3});
    auto& trigger = *blast.get<Collider>();
    trigger.setTrigger(true);
    // Switched off before the first step, so that the later switching on is what produces the
    // events.
    trigger.setEnabled(false);
    auto& probe = blast.add<Probe>();
    step();
    EXPECT_TRUE(probe.triggers.empty());
    trigger.setEnabled(true);
    step();
    std::vector<std::string> names;
    for (Collider* c : probe.triggers) names.push_back(c->object().name());
    // Sorted because the order in which the pairs are reported is not part of what is tested.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"Frozen", "Ground", "Sleeper", "Wall"}));
    step(5);
    EXPECT_EQ(probe.triggers.size(), 4u) << "each pair once while it overlaps";
}

// Two body types and whether a solid contact is expected between them.
struct SolidPair {
    BodyType a, b;
    bool touches;
};

class SolidPairs : public PhysicsFixture, public ::testing::WithParamInterface<SolidPair> {};

TEST_P(SolidPairs, FollowBox2D) {
    // Without gravity nothing moves into place, so a contact can come from the starting overlap
    // alone.
    world.setGravity({0, 0});
    SceneObject& a = box("A", {0, 0}, {1, 1}, GetParam().a);
    // Boxes 1 wide with centres 0.9 apart overlap by 0.1 from the start.
    SceneObject& b = box("B", {0.9f, 0}, {1, 1}, GetParam().b);
    auto& pa = a.add<Probe>();
    auto& pb = b.add<Probe>();
    // Several steps, so that an event repeated while the overlap lasts would show up as a count
    // above 1.
    step(3);
    EXPECT_EQ(pa.contacts.size(), GetParam().touches ? 1u : 0u);
    EXPECT_EQ(pb.contacts.size(), GetParam().touches ? 1u : 0u);
}

// At least one dynamic body makes a solid contact; no other pair does.
INSTANTIATE_TEST_SUITE_P(Physics, SolidPairs,
                         ::testing::Values(SolidPair{BodyType::Dynamic, BodyType::Dynamic, true},
                                           SolidPair{BodyType::Dynamic, BodyType::Kinematic, true},
                                           SolidPair{BodyType::Dynamic, BodyType::Static, true},
                                           SolidPair{BodyType::Kinematic, BodyType::Kinematic, false},
                                           SolidPair{BodyType::Kinematic, BodyType::Static, false},
                                           SolidPair{BodyType::Static, BodyType::Static, false}));

TEST_F(Contacts, HooksReachTheColliderObjectAndItsBodyObjectOnce) {
    ground();
    SceneObject& root = object("Root", {0, 2});
    // The root has the body but no collider of its own; the foot and the head below it supply the
    // shapes.
    root.add<RigidBody>();
    auto& rootProbe = root.add<Probe>();
    SceneObject& foot = object("Foot", {0, 2}, &root);
    foot.add<BoxCollider>();
    auto& footProbe = foot.add<Probe>();
    SceneObject& head = object("Head", {0, 3}, &root);  // a second collider, not touching
    head.add<BoxCollider>();
    seconds(1.5f);
    ASSERT_EQ(footProbe.contacts.size(), 1u);
    ASSERT_EQ(rootProbe.contacts.size(), 1u) << "the body's object hears its colliders' contacts";
    // The event names the collider that touched, even when it is heard on the object that holds
    // the body.
    EXPECT_EQ(rootProbe.contacts[0].own, foot.get<Collider>());
    EXPECT_EQ(foot.get<Collider>()->attachedRigidbody(), root.get<RigidBody>());
}

// What a hook may do to the world while events are still being delivered.
struct HookAction {
    const char* name;
    // self is the object whose hook is running, and other is the object it touched.
    std::function<void(SceneObject& self, SceneObject& other)> act;
};

class HookActions : public PhysicsFixture, public ::testing::WithParamInterface<HookAction> {};

// Runs one action from inside contact hooks and then checks that the world still gives sound
// answers. The crate's and the neighbour's hooks act, while the floor's hook just counts.
TEST_P(HookActions, AreSafe) {
    SceneObject& floor = ground();
    SceneObject& crate = box("Crate", {0, 0.6f}, {1, 1});
    // The neighbour's underside is at 1.2, just above the crate's top at 1.1, and it overlaps half
    // the crate's width. It comes down on the crate, so the action can also meet a partner that
    // has already been changed.
    SceneObject& neighbour = box("Neighbour", {0.5f, 1.7f}, {1, 1});
    // Counted outside the probes: a destroyed object takes its probe along.
    int floorHooks = 0, crateHooks = 0;
    floor.add<Probe>().whenContact = [&](const Contact&) { ++floorHooks; };
    crate.add<Probe>().whenContact = [&](const Contact& c) {
        ++crateHooks;
        // Takes the touched object by reference, so the hook relies on the contact naming one.
        GetParam().act(crate, *c.object);
    };
    neighbour.add<Probe>().whenContact = [&](const Contact& c) { GetParam().act(neighbour, *c.object); };
    // A weak reference: it turns false when an action destroys the floor, and the floor may then
    // be gone before its own hook runs.
    const Ref<SceneObject> floorAlive(&floor);
    seconds(2);
    EXPECT_GE(crateHooks, 1);
    if (floorAlive) {
        EXPECT_GE(floorHooks, 1) << "the floor's own hook ran";
    }
    // Objects being destroyed must no longer be found by queries, whatever the hooks did.
    for (Collider* c : world.overlapCircle({0, 0}, 10)) EXPECT_FALSE(c->object().dying());
}

// Each action becomes a test of its own, named after its name field by the function at the end.
INSTANTIATE_TEST_SUITE_P(
    Physics, HookActions,
    ::testing::Values(
        HookAction{"DestroyBoth", [](SceneObject& self, SceneObject& other) { destroy(self), destroy(other); }},
        HookAction{"SwitchOffOther", [](SceneObject&, SceneObject& other) { other.setActive(false); }},
        HookAction{"SwitchOffSelf", [](SceneObject& self, SceneObject&) { self.setActive(false); }},
        HookAction{"ReparentUnderOther", [](SceneObject& self, SceneObject& other) { self.setParent(&other); }},
        HookAction{"MakeKinematic", [](SceneObject& self, SceneObject&) { self.get<RigidBody>()->setKinematic(true); }},
        HookAction{"DestroyBody",
                   [](SceneObject& self, SceneObject&) {
                       // The hook can run again for another contact after the body has gone, so
                       // the body is looked up each time.
                       if (auto* rb = self.get<RigidBody>()) destroy(*rb);
                   }},
        HookAction{"DisableCollider", [](SceneObject& self, SceneObject&) { self.get<Collider>()->setEnabled(false); }},
        HookAction{"AddJointToOther",
                   [](SceneObject& self, SceneObject& other) {
                       // An object without a body, which a static one may be, gives the joint
                       // nothing to connect to.
                       if (auto* rb = other.get<RigidBody>()) self.add<HingeJoint>().setConnectedBody(rb);
                   }}),
    [](const ::testing::TestParamInfo<HookAction>& i) { return std::string(i.param.name); });

TEST_F(Contacts, ADestroyedObjectGetsNoFurtherHooks) {
    // Each side destroys the other: whichever hears of the contact first, the other must not.
    int hooks = 0;
    // Both probes share this function and its counter. It captures by reference, so the steps must
    // run while the test's locals are alive, as they do here.
    auto destroyOther = [&](const Contact& c) {
        ++hooks;
        destroy(*c.object);
    };
    ground().add<Probe>().whenContact = destroyOther;
    box("Crate", {0, 0.6f}, {1, 1}).add<Probe>().whenContact = destroyOther;
    seconds(1);
    EXPECT_EQ(hooks, 1);
    // True when exactly one of the two is left: if the ground is gone the crate must be there, and
    // if the ground is there the crate must be gone.
    EXPECT_EQ(engine.findByName("Ground") == nullptr, engine.findByName("Crate") != nullptr);
}

TEST_F(Contacts, SwitchingASolidColliderOnWakesWhatItTouches) {
    ground();
    SceneObject& crate = box("Crate", {0, 0.5f}, {1, 1});
    auto& probe = crate.add<Probe>();
    seconds(2);
    ASSERT_FALSE(crate.get<RigidBody>()->isAwake());
    // The landing has already been recorded, so the lid's contact is measured against this count.
    const size_t before = probe.contacts.size();
    // The lid's underside is at 1.2 - 0.25 = 0.95 and the crate's top at 1.0, so they overlap by
    // 0.05 without anything moving. A sleeping body would not notice this by itself.
    SceneObject& lid = staticBox("Lid", {0, 1.2f}, {2, 0.5f});
    step();
    EXPECT_TRUE(crate.get<RigidBody>()->isAwake());
    // The waking is checked after one step and the contact event after a second.
    step();
    EXPECT_EQ(probe.contacts.size(), before + 1);
    EXPECT_EQ(probe.contacts.back().otherObject, &lid);
}

}  // namespace
}  // namespace sy::test

namespace sy::test {
namespace {

TEST_F(Contacts, IgnoredPairsSurviveShapeChangesAndGoWithTheirColliders) {
    SceneObject& floor = ground();
    SceneObject& crate = box("Crate", {0, 0.4f}, {1, 1});
    // A twelve-part body ignoring itself: every pair once.
    SceneObject& figure = object("Figure", {10, 5});
    std::vector<Collider*> parts;
    for (int i = 0; i < 12; ++i) parts.push_back(&object("Part", {10, 5.0f + i}, &figure).add<BoxCollider>());
    // Starting j at i + 1 names each pair once and never pairs a part with itself: 12 * 11 / 2 =
    // 66.
    for (size_t i = 0; i < parts.size(); ++i)
        for (size_t j = i + 1; j < parts.size(); ++j) world.ignoreCollision(*parts[i], *parts[j]);
    EXPECT_EQ(world.ignoredPairCount(), 66);

    world.ignoreCollision(*crate.get<Collider>(), *floor.get<Collider>());
    // Resizing and rescaling must not drop the pair, because the rule belongs to the colliders and
    // not to their current shapes.
    crate.get<BoxCollider>()->setSize({1.5f, 1.5f});  // a new shape, the same collider
    crate.setLocalScale(Vec3(1.2f));
    seconds(1);
    EXPECT_LT(pos(crate).y, -2.0f) << "still passing through";
    // Asked with the colliders in the opposite order from the ignoreCollision call above, since a
    // pair has no first or second.
    EXPECT_TRUE(world.isIgnoringCollision(*floor.get<Collider>(), *crate.get<Collider>()));

    // Passing false lifts the rule, here with the order swapped again, and the count goes from 67
    // back to 66.
    world.ignoreCollision(*crate.get<Collider>(), *floor.get<Collider>(), false);
    EXPECT_EQ(world.ignoredPairCount(), 66);
    destroy(*parts[0]);
    step();
    // The destroyed part belonged to 11 pairs, one with each other part: 66 - 11 = 55.
    EXPECT_EQ(world.ignoredPairCount(), 55) << "a destroyed collider takes its pairs along";
    // The remaining parts are children of the figure and go with it, so none of their pairs may
    // stay behind.
    destroy(figure);
    step();
    EXPECT_EQ(world.ignoredPairCount(), 0);
}

}  // namespace
}  // namespace sy::test
