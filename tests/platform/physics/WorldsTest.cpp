// A table of small worlds: each builds a scene, runs it for a while and checks one outcome.
#include "PhysicsFixture.h"
#include "platform/physics/DistanceJoint.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/PointEffector.h"
#include "platform/physics/WheelJoint.h"

namespace sy::test {
namespace {

// Runs a table of independent physics scenes through one parameterised test. Each row of kWorlds
// pairs a test name with a function that builds its scene, advances time and checks the result,
// using only the fixture it is handed. GoogleTest constructs a new fixture for each row, so no row
// sees another's bodies or settings. A new case needs just a new row.
struct World {
    const char* name;
    // Takes the base fixture because Worlds is itself parameterised on this struct and is declared
    // after it.
    std::function<void(PhysicsFixture&)> run;
};

class Worlds : public PhysicsFixture, public ::testing::WithParamInterface<World> {};

// A car: a chassis on two wheels, each on a wheel joint.
struct Car {
    // Borrowed pointers, filled by makeCar; they hold only while the chassis and its joints exist.
    SceneObject* chassis;
    WheelJoint* front;
    WheelJoint* back;
};

Car makeCar(PhysicsFixture& w, float x) {
    SceneObject& chassis = w.box("Chassis", {x, 1.0f}, {2.0f, 0.4f});
    Car car{&chassis, nullptr, nullptr};
    for (float dx : {0.8f, -0.8f}) {
        SceneObject& wheel = w.ball(dx > 0 ? "Front" : "Back", {x + dx, 0.5f}, 0.4f);
        wheel.get<CircleCollider>()->setFriction(1.0f);
        // The joint sits on the chassis, so its anchor is in chassis coordinates and the wheel is
        // the connected body.
        auto& joint = chassis.add<WheelJoint>();
        joint.setConnectedBody(wheel.get<RigidBody>());
        joint.setAnchor({dx, -0.5f});
        (dx > 0 ? car.front : car.back) = &joint;
    }
    return car;
}

// The functions capture nothing, so whatever a row needs must come from the fixture passed in.
const World kWorlds[] = {
    {"BodyFallsAndLands",
     [](PhysicsFixture& f) {
         auto& w = f;
         w.ground();
         SceneObject& crate = w.box("Crate", {0, 5}, {1, 1});
         w.step();
         EXPECT_LT(w.pos(crate).y, 5.0f) << "falls from the first step";
         w.seconds(3);
         // The crate is 1 high, so its centre rests at 0.5. The 4.5 unit fall takes about a
         // second, leaving two to settle.
         EXPECT_NEAR(w.pos(crate).y, 0.5f, 0.03f) << "rests on the ground's top at y = 0";
         EXPECT_NEAR(crate.get<RigidBody>()->velocity().y, 0.0f, 0.05f);
     }},
    {"KinematicBodyNeitherFallsNorMovesWhenStruck",
     [](PhysicsFixture& f) {
         auto& w = f;
         SceneObject& platform = w.box("Platform", {0, 2}, {3, 0.5f}, BodyType::Kinematic);
         platform.setEulerAngles({0, 0, 10});
         SceneObject& rock = w.box("Rock", {0.3f, 6}, {1, 1});
         rock.get<RigidBody>()->setMass(50);
         w.seconds(2);
         // Exact equality is meant: a contact, even with a body of mass 50, must not shift a
         // kinematic body at all.
         EXPECT_EQ(w.pos(platform), Vec2(0, 2));
         EXPECT_NEAR(platform.eulerAngles().z, 10.0f, 1e-3f);
         // A rock that missed the platform would fall nearly 20 units in two seconds, so staying
         // above 2.2 shows that it was caught.
         EXPECT_GT(w.pos(rock).y, 2.2f) << "the rock lies on the platform";
     }},
    {"SwitchedOffHingeLetsAPartFall",
     [](PhysicsFixture& f) {
         auto& w = f;
         SceneObject& post = w.box("Post", {0, 5}, {0.2f, 0.2f}, BodyType::Static);
         SceneObject& arm = w.box("Arm", {1, 5}, {2, 0.2f});
         auto& hinge = arm.add<HingeJoint>();
         hinge.setConnectedBody(post.get<RigidBody>());
         // The arm's left end, (1, 5) + (-1, 0), is the post's centre, so the arm's own centre
         // circles it at a radius of 1.
         hinge.setAnchor({-1, 0});
         w.seconds(2);
         EXPECT_NEAR(glm::length(w.pos(arm) - Vec2(0, 5)), 1.0f, 0.05f) << "swings about the post";
         EXPECT_EQ(hinge.connectedAnchor(), Vec2(0, 0)) << "worked out to lie on the anchor";
         hinge.setEnabled(false);
         w.seconds(1);
         // While hinged the arm's centre cannot drop below y = 4, so a height under 1 is only
         // possible once released.
         EXPECT_LT(w.pos(arm).y, 1.0f) << "let go, it falls";
         EXPECT_FALSE(hinge.isConnected());
     }},
    {"HingeLimitsHoldAndTheWorldEndStaysPut",
     [](PhysicsFixture& f) {
         auto& w = f;
         SceneObject& arm = w.box("Arm", {1, 5}, {2, 0.2f});
         auto& hinge = arm.add<HingeJoint>();  // no connected body: pinned to the world
         hinge.setAnchor({-1, 0});
         hinge.setUseLimits(true);
         hinge.setLimits(-30, 30);
         w.seconds(2);
         // The world end is the connected side: the arm hangs 30 degrees below level.
         EXPECT_NEAR(arm.get<RigidBody>()->rotation(), -30.0f, 1.5f);
         // The joint angle is the connected side relative to the arm: 0 - (-30) = 30, opposite in
         // sign to the arm's rotation.
         EXPECT_NEAR(hinge.jointAngle(), 30.0f, 1.5f);
         // With no connected body this anchor is a world point: (1, 5) + (-1, 0) = (0, 5).
         EXPECT_EQ(hinge.connectedAnchor(), Vec2(0, 5));
     }},
    {"WheelMotorDrivesACarAndRollsFreeWithoutIt",
     [](PhysicsFixture& f) {
         auto& w = f;
         w.ground();
         Car car = makeCar(w, 0);
         w.seconds(1);
         const float x0 = w.pos(*car.chassis).x;
         // Clockwise wheels (negative speed) drive the car to the right.
         car.front->setMotor({-720, 20});
         car.back->setMotor({-720, 20});
         w.seconds(2);
         const float x1 = w.pos(*car.chassis).x;
         // At 720 degrees a second, about 12.6 radians, a wheel of radius 0.4 rolls at about 5
         // units a second. Two seconds could cover 10, so 3 leaves room for speeding up.
         EXPECT_GT(x1 - x0, 3.0f);
         EXPECT_NEAR(car.front->jointSpeed(), -720.0f, 72.0f);
         car.front->setUseMotor(false);
         car.back->setUseMotor(false);
         w.seconds(0.5f);
         EXPECT_GT(w.pos(*car.chassis).x, x1 + 0.5f) << "motors off: it rolls on";
     }},
    {"SoftSuspensionSagsMoreThanAStiffOne",
     [](PhysicsFixture& w) {
         w.ground();
         Car soft = makeCar(w, -5);
         Car stiff = makeCar(w, 5);
         // Only the frequency differs, 1 against 10; damping, axis and the masses set below are
         // the same, so any difference in height comes from the springs.
         for (WheelJoint* j : {soft.front, soft.back}) j->setSuspension(1, 0.7f, 90);
         for (WheelJoint* j : {stiff.front, stiff.back}) j->setSuspension(10, 0.7f, 90);
         soft.chassis->get<RigidBody>()->setMass(20);
         stiff.chassis->get<RigidBody>()->setMass(20);
         w.seconds(3);
         // Positive when the soft car sits lower.
         const float sag = w.pos(*stiff.chassis).y - w.pos(*soft.chassis).y;
         EXPECT_GT(sag, 0.05f) << "the soft springs give under the same load";
         EXPECT_NEAR(w.pos(*stiff.chassis).x, 5.0f, 0.05f) << "standing still on its wheels";
     }},
    {"DistanceRopeHoldsAtItsLengthAndGoesSlack",
     [](PhysicsFixture& f) {
         auto& w = f;
         SceneObject& hook = w.box("Hook", {0, 10}, {0.2f, 0.2f}, BodyType::Static);
         SceneObject& weight = w.ball("Weight", {1, 10}, 0.2f);
         auto& rope = weight.add<DistanceJoint>();
         rope.setConnectedBody(hook.get<RigidBody>());
         rope.setAutoConfigureConnectedAnchor(false);  // tied to the hook's centre
         // Measuring would set the length to the starting gap of 1; switching it off keeps the 2
         // set next, which leaves one unit of slack.
         rope.setAutoConfigureDistance(false);
         rope.setDistance(2);
         rope.setMaxDistanceOnly(true);
         w.step();
         EXPECT_LT(w.pos(weight).y, 10.0f) << "slack: the weight drops";
         w.seconds(3);
         EXPECT_NEAR(glm::length(w.pos(weight) - Vec2(0, 10)), 2.0f, 0.02f) << "then swings at the rope's length";
     }},
    {"DistanceRodMeasuresItsLength",
     [](PhysicsFixture& f) {
         auto& w = f;
         SceneObject& weight = w.ball("Weight", {3, 4}, 0.2f);
         auto& rod = weight.add<DistanceJoint>();  // to the world point (0, 0)
         // The anchor must be fixed at the origin, as automatic placement would put it on the
         // weight and measure a length of 0. Distance measuring stays on and gives 5 from (3, 4).
         rod.setConnectedAnchor({0, 0});
         rod.setAutoConfigureConnectedAnchor(false);
         w.seconds(1);
         EXPECT_NEAR(rod.distance(), 5.0f, 1e-4f);
         EXPECT_NEAR(glm::length(w.pos(weight)), 5.0f, 0.02f) << "a rod keeps it at 5, swinging";
     }},
    {"EffectorPushesOutward",
     [](PhysicsFixture& f) {
         auto& w = f;
         // Without gravity, any velocity comes from the effector alone, which is why the ball
         // outside can be held to exactly zero.
         w.world.setGravity({0, 0});
         SceneObject& blast = w.object("Blast", {0, 0});
         auto& zone = blast.add<CircleCollider>();
         zone.setRadius(3);
         // The circle marks the effector's reach; as a trigger it lets the balls overlap it
         // instead of pushing them out by contact.
         zone.setTrigger(true);
         blast.add<PointEffector>().setForceMagnitude(50);
         SceneObject& left = w.ball("Left", {-1, 0.5f}, 0.25f);
         SceneObject& right = w.ball("Right", {2, 0}, 0.25f);
         SceneObject& away = w.ball("Away", {6, 0}, 0.25f);
         w.seconds(0.2f);
         EXPECT_LT(left.get<RigidBody>()->velocity().x, -0.5f);
         EXPECT_GT(left.get<RigidBody>()->velocity().y, 0.1f) << "away from the centre, not just sideways";
         EXPECT_GT(right.get<RigidBody>()->velocity().x, 0.5f);
         EXPECT_EQ(away.get<RigidBody>()->velocity(), Vec2(0, 0)) << "outside the trigger";
     }},
    {"IgnoredPairPassesThrough",
     [](PhysicsFixture& f) {
         auto& w = f;
         SceneObject& floor = w.ground();
         // Starting 0.01 into the ground makes contact at once, so the ignore call has to end an
         // existing contact and not merely prevent a new one.
         SceneObject& crate = w.box("Crate", {0, 0.49f}, {1, 1});
         SceneObject& other = w.box("Other", {3, 0.49f}, {1, 1});
         w.seconds(0.5f);
         ASSERT_NEAR(w.pos(crate).y, 0.5f, 0.03f) << "resting in contact first";
         w.world.ignoreCollision(*crate.get<Collider>(), *floor.get<Collider>());
         // Asked with the colliders swapped, since a pair has no order.
         EXPECT_TRUE(w.world.isIgnoringCollision(*floor.get<Collider>(), *crate.get<Collider>()));
         w.seconds(1);
         EXPECT_LT(w.pos(crate).y, -2.0f) << "the contact ended and it fell through";
         // The second crate is the control: the ground must still hold everything outside the
         // ignored pair.
         EXPECT_NEAR(w.pos(other).y, 0.5f, 0.03f);
     }},
    {"ScaledColliderGrowsWithItsObject",
     [](PhysicsFixture& f) {
         auto& w = f;
         w.world.setGravity({0, 0});
         SceneObject& balloon = w.ball("Balloon", {0, 0}, 0.5f);
         balloon.setLocalScale({0.2f, 0.2f, 0.2f});
         w.step();
         const Collider& c = *balloon.get<Collider>();
         // A radius of 0.5 scaled by 0.2 gives a width of 0.2.
         EXPECT_NEAR(c.bounds().size().x, 0.2f, 1e-4f);
         balloon.setLocalScale({1, 1, 1});
         w.step();
         EXPECT_NEAR(c.bounds().size().x, 1.0f, 1e-4f);
         balloon.setLocalScale({3, 1, 1});
         w.step();
         EXPECT_NEAR(c.bounds().size().x, 3.0f, 1e-4f) << "a circle follows the larger scale";
     }},
};

TEST_P(Worlds, Run) { GetParam().run(*this); }

// GoogleTest needs these names to be unique and made only of letters, digits and underscores,
// which limits what a row may be called.
INSTANTIATE_TEST_SUITE_P(Physics, Worlds, ::testing::ValuesIn(kWorlds),
                         [](const ::testing::TestParamInfo<World>& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace sy::test
