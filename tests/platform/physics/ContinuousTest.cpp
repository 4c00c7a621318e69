// Continuous collision: Box2D's time-of-impact solver stays off for the world; bodies that ask
// for it (thrown knives, arrows), and any body fast for its size, get our own swept test and do
// not pass through thin walls.
#include "PhysicsFixture.h"

namespace sy::test {
namespace {

struct Shot {
    CollisionDetection mode;
    bool passesThrough;
};

class Continuous : public PhysicsFixture, public ::testing::WithParamInterface<Shot> {};

TEST_P(Continuous, SmallFastBodiesAndThinWalls) {
    EXPECT_FALSE(world.settings().continuousPhysics);
    world.setGravity({0, 0});
    SceneObject& wall = staticBox("Wall", {3, 0}, {0.05f, 4});
    auto& wallProbe = wall.add<Probe>();
    SceneObject& knife = box("Knife", {0, 0}, {0.3f, 0.05f});
    auto& rb = *knife.get<RigidBody>();
    rb.setCollisionDetection(GetParam().mode);
    rb.setVelocity({90, 0});  // 1.8 units a step: the wall fits between two steps
    seconds(0.2f);
    if (GetParam().passesThrough) {
        EXPECT_GT(pos(knife).x, 5.0f);
        EXPECT_TRUE(wallProbe.contacts.empty());
    } else {
        EXPECT_LT(pos(knife).x, 3.0f);
        EXPECT_EQ(wallProbe.contacts.size(), 1u);
    }
}

// A discrete body that crosses its own thickness in a step is swept for that step as well, so
// neither knife tunnels.
INSTANTIATE_TEST_SUITE_P(Physics, Continuous,
                         ::testing::Values(Shot{CollisionDetection::Discrete, false},
                                           Shot{CollisionDetection::Continuous, false}));

TEST_F(Continuous, SweepIgnoresTriggersAndIgnoredPairs) {
    world.setGravity({0, 0});
    SceneObject& zone = staticBox("Zone", {3, 0}, {0.05f, 4});
    zone.get<Collider>()->setTrigger(true);
    SceneObject& glass = staticBox("Glass", {6, 0}, {0.05f, 4});
    SceneObject& arrow = box("Arrow", {0, 0}, {0.3f, 0.05f});
    auto& rb = *arrow.get<RigidBody>();
    rb.setCollisionDetection(CollisionDetection::Continuous);
    world.ignoreCollision(*arrow.get<Collider>(), *glass.get<Collider>());
    rb.setVelocity({90, 0});
    seconds(0.2f);
    EXPECT_GT(pos(arrow).x, 10.0f);
}

}  // namespace
}  // namespace sy::test
