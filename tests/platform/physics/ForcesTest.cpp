// Forces, impulses and torques give the velocity change their formulas predict: a force is one
// physics step's worth (Δv = F / m × dt), an impulse all at once (Δv = F / m).
#include "PhysicsFixture.h"

namespace sy::test {
namespace {

struct Push {
    const char* name;
    ForceMode mode;
    Vec2 force;
    float torque;
    float mass;
    Vec2 expectedVelocity;
    float expectedSpin;  // degrees per second, from the torque and the box's inertia
};

class Forces : public PhysicsFixture, public ::testing::WithParamInterface<Push> {};

TEST_P(Forces, GiveThePredictedVelocityChange) {
    const Push& p = GetParam();
    world.setGravity({0, 0});
    SceneObject& crate = box("Crate", {0, 0}, {2, 1});
    auto& rb = *crate.get<RigidBody>();
    rb.setMass(p.mass);
    rb.setAngularDrag(0);
    step();
    rb.addForce(p.force, p.mode);
    if (p.torque != 0) rb.addTorque(p.torque, p.mode);
    step();
    EXPECT_NEAR(rb.velocity().x, p.expectedVelocity.x, 1e-4f);
    EXPECT_NEAR(rb.velocity().y, p.expectedVelocity.y, 1e-4f);
    // A 2 × 1 box of mass m: I = m (w² + h²) / 12.
    EXPECT_NEAR(rb.inertia(), p.mass * 5.0f / 12.0f, 1e-4f);
    EXPECT_NEAR(rb.angularVelocity(), p.expectedSpin, 1e-2f);
    step();
    EXPECT_NEAR(rb.velocity().x, p.expectedVelocity.x, 1e-4f) << "a force lasts one step only";
}

constexpr float kDt = 0.02f;
const Push kPushes[] = {
    {"Force", ForceMode::Force, {1000, 0}, 0, 2, {1000 / 2.0f * kDt, 0}, 0},
    {"Impulse", ForceMode::Impulse, {0, 10}, 0, 2, {0, 5}, 0},
    {"Torque", ForceMode::Force, {0, 0}, 5, 3, {0, 0}, 5 / (3 * 5.0f / 12) * kDt * kRadToDeg},
    {"AngularImpulse", ForceMode::Impulse, {0, 0}, 1, 1, {0, 0}, 1 / (5.0f / 12) * kRadToDeg},
};

INSTANTIATE_TEST_SUITE_P(Physics, Forces, ::testing::ValuesIn(kPushes),
                         [](const ::testing::TestParamInfo<Push>& i) { return std::string(i.param.name); });

TEST(ForcesAlone, MassIsAsSetWhateverTheSize) {
    Engine engine;
    PhysicsWorld world;
    SceneObject& big = engine.createObject("Big");
    auto& rb = big.add<RigidBody>();
    big.add<BoxCollider>().setSize({10, 10});
    world.syncTransforms();
    EXPECT_FLOAT_EQ(rb.mass(), 1.0f);
    rb.setUseAutoMass(true);
    EXPECT_FLOAT_EQ(rb.mass(), 100.0f) << "area × density";
    big.get<BoxCollider>()->setDensity(0.5f);
    world.syncTransforms();
    EXPECT_FLOAT_EQ(rb.mass(), 50.0f);
}

TEST(ForcesAlone, NegativeGravityScaleLifts) {
    Engine engine;
    PhysicsWorld world;
    SceneObject& balloon = engine.createObject("Baloon");
    auto& rb = balloon.add<RigidBody>();
    balloon.add<CircleCollider>();
    rb.setGravityScale(-0.8f);
    for (int i = 0; i < 50; ++i) world.step(0.02f);
    EXPECT_NEAR(rb.velocity().y, 0.8f * 9.81f, 0.01f);
    EXPECT_GT(balloon.position().y, 3.0f);
}

}  // namespace
}  // namespace sy::test
