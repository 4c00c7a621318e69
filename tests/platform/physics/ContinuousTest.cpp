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

// A continuous body that rolls or slides along what it rests on moves as a discrete one would:
// the surface it touches at the start of a step never stops it in place.
struct Ride {
    const char* name;
    bool ball;
    float slope;  // degrees, the ground falling to the right
    int pieces;   // the ground cut into this many boxes side by side
};

class ContinuousRide : public PhysicsFixture, public ::testing::WithParamInterface<Ride> {
public:
    // The ground as a slope turned about (0, y), and a body resting on it 15 units up the slope.
    SceneObject& course(CollisionDetection mode, float y) {
        const Ride& r = GetParam();
        SceneObject& slope = object("Slope", {0, y});
        slope.setEulerAngles({0, 0, -r.slope});
        const float width = 40.0f / float(r.pieces);
        for (int i = 0; i < r.pieces; ++i) {
            SceneObject& g = engine.createObject("Ground", &slope);
            g.setLocalPosition({-20 + width * (float(i) + 0.5f), -0.5f, 0});
            g.add<BoxCollider>().setSize({width, 1});
        }
        SceneObject& body = r.ball ? ball("Body", {0, 0}, 0.25f) : box("Body", {0, 0}, {0.5f, 0.5f});
        body.setPosition(slope.transformPoint({-15, 0.25f, 0}));
        body.setEulerAngles({0, 0, -r.slope});
        body.get<RigidBody>()->setCollisionDetection(mode);
        return body;
    }
};

TEST_P(ContinuousRide, MovesAsADiscreteBodyDoes) {
    SceneObject& discrete = course(CollisionDetection::Discrete, 0);
    SceneObject& continuous = course(CollisionDetection::Continuous, 100);
    seconds(0.5f);  // settle on the ground
    const float a = GetParam().slope * kDegToRad;
    const Vec2 along{std::cos(a), -std::sin(a)};
    for (SceneObject* o : {&discrete, &continuous}) o->get<RigidBody>()->setVelocity(4.0f * along);
    const Vec2 from[2] = {pos(discrete), pos(continuous)};
    seconds(1.0f);
    const float d = glm::dot(pos(discrete) - from[0], along), c = glm::dot(pos(continuous) - from[1], along);
    EXPECT_GT(d, 1.0f);
    EXPECT_NEAR(c, d, 0.05f * d);
}

INSTANTIATE_TEST_SUITE_P(Physics, ContinuousRide,
                         ::testing::Values(Ride{"BallOnFlat", true, 0, 1}, Ride{"BallOverSeams", true, 0, 40},
                                           Ride{"BallDownSlope", true, 15, 1}, Ride{"BoxSliding", false, 0, 1},
                                           Ride{"BoxDownSlopeOverSeams", false, 15, 40}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace sy::test
