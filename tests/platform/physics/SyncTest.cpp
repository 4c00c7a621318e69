// Transform sync both ways: bodies write their objects after each step, code that moves a
// transform moves its body (waking what it touches), and shapes follow the object's scale and
// rotations about x and y in place.
#include "PhysicsFixture.h"
#include "platform/physics/DistanceJoint.h"

namespace sy::test {
namespace {

class Sync : public PhysicsFixture {};

TEST_F(Sync, MovingAStaticGroundByItsTransformWakesWhatRestsOnIt) {
    SceneObject& floor = ground();
    SceneObject& crate = box("Crate", {0, 0.5f}, {1, 1});
    seconds(2);
    ASSERT_FALSE(crate.get<RigidBody>()->isAwake());
    floor.setPosition({0, -1.5f, 0});  // dragged down by a metre
    step();
    EXPECT_TRUE(crate.get<RigidBody>()->isAwake()) << "it must not hang asleep in mid-air";
    seconds(1.5f);
    EXPECT_NEAR(pos(crate).y, -0.5f, 0.03f);
}

TEST_F(Sync, MovingAParentCarriesItsBodies) {
    world.setGravity({0, 0});
    SceneObject& figure = object("Figure", {0, 0});
    SceneObject& head = object("Head", {0, 1.5f}, &figure);
    head.add<RigidBody>();
    head.add<BoxCollider>();
    SceneObject& chest = object("Chest", {0, 0}, &figure);
    chest.add<RigidBody>();
    chest.add<BoxCollider>();
    step();
    figure.setPosition({0, 20, 0});  // parked above the screen
    step();
    EXPECT_NEAR(head.get<RigidBody>()->position().y, 21.5f, 1e-4f);
    EXPECT_NEAR(chest.get<Collider>()->bounds().center().y, 20.0f, 1e-4f);
}

TEST_F(Sync, ScalingAShapeResizesItInPlaceWithoutANewContact) {
    ground();
    SceneObject& crate = box("Crate", {0, 0.5f}, {1, 1});
    auto& probe = crate.add<Probe>();
    seconds(1);
    ASSERT_EQ(probe.contacts.size(), 1u);
    for (int i = 1; i <= 20; ++i) {
        crate.setLocalScale(Vec3(1.0f + 0.01f * static_cast<float>(i)));
        step();
    }
    seconds(0.5f);
    EXPECT_EQ(probe.contacts.size(), 1u) << "the contact lasted through the growth";
    EXPECT_NEAR(crate.get<Collider>()->bounds().size().x, 1.2f + 0.02f, 0.01f) << "plus Box2D's skin";
    EXPECT_NEAR(pos(crate).y, 0.6f, 0.03f) << "it stands on its grown base";
}

// The sync reads a body's object only after the object raised a write since the body last
// took its pose, or an ancestor moved: each way of moving a part, awake or asleep (a sleeping
// body is not written back, so it keeps the pose it took before), reaches the body at the next
// step. Writing the values it already has moves nothing and leaves it asleep.
TEST_F(Sync, EveryWayOfMovingAnObjectMovesItsBody) {
    world.setGravity({0, 0});
    struct Case {
        const char* name;
        std::function<void(SceneObject& part, SceneObject& figure, SceneObject& crowd, SceneObject& other)> move;
        Vec2 at;        // where the body is after the step, relative to where it began
        float turn;     // its rotation, degrees
        float width;    // its box's width (1 unscaled; the box is 1 high)
    };
    const std::vector<Case> cases = {
        {"local position", [](SceneObject& p, auto&, auto&, auto&) { p.setLocalPosition({1, 2, 0}); }, {1, 2}, 0, 1},
        {"world position", [](SceneObject& p, auto&, auto&, auto&) { p.setPosition(p.position() + Vec3(0, -3, 0)); }, {0, -3}, 0, 1},
        {"local angles", [](SceneObject& p, auto&, auto&, auto&) { p.setLocalEulerAngles({0, 0, 30}); }, {0, 0}, 30, 1},
        {"world angles", [](SceneObject& p, auto&, auto&, auto&) { p.setEulerAngles({0, 0, -45}); }, {0, 0}, -45, 1},
        {"local pose", [](SceneObject& p, auto&, auto&, auto&) { p.setLocalPose({-1, 0, 0}, {0, 0, 90}); }, {-1, 0}, 90, 1},
        {"scale", [](SceneObject& p, auto&, auto&, auto&) { p.setLocalScale({2, 1, 1}); }, {0, 0}, 0, 2},
        {"new parent", [](SceneObject& p, auto&, auto&, SceneObject& o) { p.setParent(&o, Keep::LocalPosition); }, {0, 5}, 0, 1},
        {"parent moved", [](SceneObject&, SceneObject& f, auto&, auto&) { f.translate({2, 0, 0}); }, {2, 0}, 0, 1},
        {"grandparent turned", [](SceneObject&, auto&, SceneObject& c, auto&) { c.setEulerAngles({0, 0, 90}); }, {0, 0}, 90, 1},
        {"same values", [](SceneObject& p, auto&, auto&, auto&) { p.setLocalPose(p.localPosition(), p.localEulerAngles()); }, {0, 0}, 0, 1},
    };
    for (bool asleep : {false, true})
        for (size_t i = 0; i < cases.size(); ++i) {
            const Case& c = cases[i];
            SCOPED_TRACE(std::string(c.name) + (asleep ? ", asleep" : ", awake"));
            const Vec2 start{10.0f * float(i), asleep ? 20.0f : 0.0f};
            SceneObject& crowd = object("Crowd", start);  // the part sits on the crowd's centre
            SceneObject& figure = object("Figure", start, &crowd);
            SceneObject& other = object("Other", start + Vec2(0, 5));
            SceneObject& part = box("Part", start, {1, 1});
            part.setParent(&figure);
            step(2);
            RigidBody& rb = *part.get<RigidBody>();
            if (asleep) {
                rb.sleep();
                step();
                ASSERT_FALSE(rb.isAwake());
            }
            c.move(part, figure, crowd, other);
            step();
            EXPECT_NEAR(rb.position().x, start.x + c.at.x, 1e-4f);
            EXPECT_NEAR(rb.position().y, start.y + c.at.y, 1e-4f);
            EXPECT_NEAR(rb.rotation(), c.turn, 1e-3f);
            const float a = c.turn * kDegToRad;  // the box turned: its bounds, plus Box2D's skin
            EXPECT_NEAR(part.get<Collider>()->bounds().size().x, c.width * std::fabs(std::cos(a)) + std::fabs(std::sin(a)) + 0.02f, 1e-3f);
            if (std::string(c.name) == "same values") EXPECT_EQ(rb.isAwake(), !asleep) << "nothing moved it";
            else EXPECT_TRUE(rb.isAwake());
        }
}

// Only one body can watch an object's writes; a second one on it still follows the object, and
// so does the one left when the other goes.
TEST_F(Sync, BodiesSharingAnObjectFollowItsMoves) {
    world.setGravity({0, 0});
    SceneObject& o = object("Twins", {0, 0});
    auto& first = o.add<RigidBody>();
    auto& second = o.add<RigidBody>();
    step();
    o.setPosition({3, 0, 0});
    step();
    EXPECT_NEAR(first.position().x, 3.0f, 1e-4f);
    EXPECT_NEAR(second.position().x, 3.0f, 1e-4f);
    destroy(first);
    step();
    o.setPosition({-2, 1, 0});
    step();
    EXPECT_NEAR(second.position().x, -2.0f, 1e-4f);
    EXPECT_NEAR(second.position().y, 1.0f, 1e-4f);
}

TEST_F(Sync, AMirroredBodyTurnsTheWayItLooks) {
    world.setGravity({0, 0});
    SceneObject& o = object("Mirrored", {0, 0});
    o.setEulerAngles({0, 180, 0});
    auto& rb = o.add<RigidBody>();
    rb.setAngularDrag(0);
    auto& c = o.add<BoxCollider>();
    c.setSize({1, 0.2f});
    c.setOffset({1, 0});
    step();
    EXPECT_NEAR(c.bounds().center().x, -1.0f, 1e-4f) << "a y angle of 180 mirrors the offset";
    rb.setAngularVelocity(90);
    seconds(1);
    EXPECT_NEAR(rb.rotation(), 90.0f, 0.5f);
    // A quarter turn counter-clockwise about its centre (-1, 0) stands the bar upright...
    EXPECT_NEAR(c.bounds().center().x, -1.0f, 0.01f);
    EXPECT_NEAR(c.bounds().size().x, 0.22f, 0.02f);
    EXPECT_NEAR(c.bounds().size().y, 1.02f, 0.02f);
    // ...and the transform shows the same: the local +x end, which pointed left, points down.
    const Vec3 centre = o.transformPoint({1, 0, 0});
    const Vec3 end = o.transformPoint({1.5f, 0, 0});
    EXPECT_NEAR(centre.x, -1.0f, 0.02f);
    EXPECT_NEAR(centre.y, 0.0f, 0.02f);
    EXPECT_NEAR(end.x, -1.0f, 0.02f);
    EXPECT_NEAR(end.y, -0.5f, 0.02f);
    EXPECT_NEAR(o.eulerAngles().y, 180.0f, 1e-3f);
}

TEST_F(Sync, ASpinAboutYNarrowsTheShape) {
    SceneObject& o = staticBox("Sign", {0, 0}, {2, 1});
    step();
    EXPECT_NEAR(o.get<Collider>()->bounds().size().x, 2.02f, 1e-3f);
    o.setEulerAngles({0, 60, 0});
    step();
    EXPECT_NEAR(o.get<Collider>()->bounds().size().x, 1.02f, 1e-3f);
    EXPECT_NEAR(o.get<Collider>()->bounds().size().y, 1.02f, 1e-3f);
}

TEST_F(Sync, ColliderFollowsTheNearestBodyAsTheHierarchyChanges) {
    world.setGravity({0, 0});
    SceneObject& crate = box("Crate", {0, 0}, {1, 1});
    SceneObject& knife = box("Knife", {0.8f, 0}, {0.6f, 0.1f});
    step();
    Collider& blade = *knife.get<Collider>();
    EXPECT_EQ(blade.attachedRigidbody(), knife.get<RigidBody>());
    knife.setParent(&crate);  // stuck in the crate
    destroy(*knife.get<RigidBody>());
    step();  // the destroy took effect at the end of the last frame
    EXPECT_EQ(blade.attachedRigidbody(), crate.get<RigidBody>());
    crate.get<RigidBody>()->setVelocity({0, -2});
    seconds(1);
    EXPECT_NEAR(blade.bounds().center().y, -2.0f, 0.02f) << "it rides on the crate's body";
    EXPECT_NEAR(pos(knife).y, -2.0f, 0.02f);
    knife.setParent(nullptr);
    step();
    EXPECT_EQ(blade.attachedRigidbody(), nullptr) << "static on a body of its own";
    const float y = blade.bounds().center().y;
    seconds(0.5f);
    EXPECT_NEAR(blade.bounds().center().y, y, 1e-5f);
}

TEST_F(Sync, RotationMoveReachesItsAngleAtTheNextStep) {
    world.setGravity({0, 0});
    SceneObject& arm = box("Arm", {0, 0}, {2, 0.2f});
    SceneObject& gate = box("Gate", {5, 0}, {2, 0.2f}, BodyType::Kinematic);
    step();
    arm.get<RigidBody>()->moveRotation(40);
    gate.get<RigidBody>()->moveRotation(-30);
    gate.get<RigidBody>()->movePosition({6, 0});
    step();
    EXPECT_NEAR(arm.get<RigidBody>()->rotation(), 40.0f, 1e-3f);
    EXPECT_NEAR(arm.eulerAngles().z, 40.0f, 1e-3f);
    EXPECT_NEAR(gate.get<RigidBody>()->rotation(), -30.0f, 1e-3f);
    EXPECT_NEAR(gate.get<RigidBody>()->position().x, 6.0f, 1e-4f);
    EXPECT_NEAR(gate.get<RigidBody>()->angularVelocity(), 0.0f, 1e-4f) << "the move's own velocity is not kept";
    step();
    EXPECT_NEAR(gate.get<RigidBody>()->position().x, 6.0f, 1e-4f);
}

TEST_F(Sync, BodyTypeAndSimulationSwitchAtRunTime) {
    ground();
    SceneObject& part = box("Part", {0, 3}, {0.5f, 0.5f}, BodyType::Kinematic);
    seconds(0.5f);
    EXPECT_EQ(pos(part), Vec2(0, 3)) << "frozen";
    part.get<RigidBody>()->setKinematic(false);
    seconds(0.3f);
    EXPECT_LT(pos(part).y, 3.0f) << "released";
    part.get<RigidBody>()->setSimulated(false);
    const Vec2 held = pos(part);
    seconds(0.5f);
    EXPECT_EQ(pos(part), held);
    EXPECT_EQ(world.overlapPoint(held), nullptr) << "not simulated: not there for queries either";
    part.setPosition({2, 2, 0});
    part.get<RigidBody>()->setSimulated(true);
    step();
    EXPECT_NEAR(part.get<RigidBody>()->position().x, 2.0f, 1e-4f);
    EXPECT_EQ(world.overlapPoint({2, 2}), part.get<Collider>());
}

TEST_F(Sync, ForcesQueuedBeforeTheBodyExistsStillArrive) {
    world.setGravity({0, 0});
    SceneObject& shard = object("Shard", {0, 0});
    shard.setActive(false);
    auto& rb = shard.add<RigidBody>();
    shard.add<BoxCollider>();
    rb.addForce({5, 5});  // as a shed piece gets its push: in force mode, one step's worth
    rb.addForce({5, 5});
    shard.setActive(true);
    step();
    EXPECT_NEAR(rb.velocity().x, 10.0f * 0.02f, 1e-5f);
    EXPECT_NEAR(rb.velocity().y, 10.0f * 0.02f, 1e-5f);
}

}  // namespace
}  // namespace sy::test

namespace sy::test {
namespace {

TEST_F(Sync, SleepingAndIterationsAreSettings) {
    ground();
    SceneObject& crate = box("Crate", {0, 0.5f}, {1, 1});
    world.setAllowSleeping(false);
    world.setIterations(4, 2);
    seconds(2);
    EXPECT_TRUE(crate.get<RigidBody>()->isAwake());
    EXPECT_EQ(world.settings().velocityIterations, 4);
    world.setAllowSleeping(true);
    seconds(1);
    EXPECT_FALSE(crate.get<RigidBody>()->isAwake());
    EXPECT_EQ(world.settings().gravity, Vec2(0, -9.81f));
}

// A body at rest sleeps only with everything joined to it, by touch or by joint: a ball rolling
// slowly on the ground (too slowly to count as moving, too fast for Box2D's own rest test) and
// tied by a slack rope to a moving kinematic body stays awake until the rope is cut or what the
// rope runs through stops taking part (a static body holds no group together).
TEST_F(Sync, ARestingBodySleepsOnlyApartFromWhatKeepsMoving) {
    enum class Cut { None, Rope, MiddleTurnedStatic };
    const struct {
        const char* name;
        Cut cut;
        bool asleep;
    } cases[] = {
        {"tied", Cut::None, false},
        {"rope cut", Cut::Rope, true},
        {"middle turned static", Cut::MiddleTurnedStatic, true},
    };
    auto rope = [](SceneObject& from, SceneObject& to) -> DistanceJoint& {
        auto& j = from.add<DistanceJoint>();
        j.setConnectedBody(to.get<RigidBody>());
        j.setAutoConfigureDistance(false);
        j.setDistance(10);
        j.setMaxDistanceOnly(true);
        return j;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject& floor = ground();
        SceneObject& rolling = ball("Ball", {0, 0.5f}, 0.5f);
        rolling.get<RigidBody>()->setVelocity({0.04f, 0});
        rolling.get<RigidBody>()->setAngularVelocity(-0.08f * kRadToDeg);
        SceneObject& middle = box("Middle", {0, 4}, {0.5f, 0.5f});
        middle.get<RigidBody>()->setGravityScale(0);
        SceneObject& mover = box("Mover", {0, 7}, {0.5f, 0.5f}, BodyType::Kinematic);
        mover.get<RigidBody>()->setVelocity({1, 0});
        DistanceJoint& first = rope(rolling, middle);
        rope(middle, mover);
        seconds(2);  // long enough to have rested over several windows
        ASSERT_TRUE(rolling.get<RigidBody>()->isAwake());
        if (c.cut == Cut::Rope) first.setEnabled(false);
        if (c.cut == Cut::MiddleTurnedStatic) middle.get<RigidBody>()->setBodyType(BodyType::Static);
        seconds(2);
        EXPECT_EQ(rolling.get<RigidBody>()->isAwake(), !c.asleep);
        EXPECT_TRUE(mover.get<RigidBody>()->isAwake());
        for (SceneObject* o : {&floor, &rolling, &middle, &mover}) engine.destroy(*o);
        step();  // the destroys are swept at the end of the frame
    }
}

}  // namespace
}  // namespace sy::test
