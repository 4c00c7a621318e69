// Paths and oscillators: waypoint following and looping, the path's lifetime, and the laws of
// the trigonometric movers and the spinner. No physics: the movers write transforms only.
#include <glm/geometric.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "levels/mechanisms/AutoMoveAndRotate.h"
#include "levels/mechanisms/Movement.h"
#include "levels/mechanisms/TrignometricMovement.h"
#include "levels/mechanisms/TrignometricRotation.h"
#include "levels/mechanisms/TrignometricScale.h"
#include "levels/mechanisms/WayMovement.h"
#include "levels/mechanisms/WayPoints.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace sy::test {
namespace {

// Steps a bare engine at a fixed frame time and compares the transforms written by path followers,
// oscillators and spinners with closed formulas. Path tests build a parent with waypoint children;
// its WayPoints component publishes them in the static list WayPoints::points, which a WayMovement
// then follows by index. Oscillator tests evaluate the expected sine, cosine or tangent at the
// time since scene load, or check the shape of the motion. Error lines from the log are collected
// so that tests can count reports.
constexpr float kDt = 1.0f / 60;

struct MotionTest : ::testing::Test {
    Engine engine;
    std::vector<std::string> errors;

    void SetUp() override {
        engine.makeCurrent();
        // The sink captures this fixture, so TearDown has to remove it before the fixture is gone.
        log::setSink([this](LogLevel level, std::string_view line) {
            if (level == LogLevel::Error) errors.emplace_back(line);
        });
    }
    void TearDown() override {
        // Unloading comes first, while the sink and the error list it writes to still exist.
        engine.unloadAll();
        log::setSink(nullptr);
    }
    void frames(int n, float dt = kDt) {
        for (int i = 0; i < n; ++i) engine.frame(dt);
    }
    SceneObject& path(std::vector<Vec3> points) {
        SceneObject& p = engine.createObject("Path");
        for (size_t i = 0; i < points.size(); ++i)
            engine.createObject("P" + std::to_string(i), &p).setPosition(points[i]);
        // Added after the children: the static list is expected to hold them before any frame has
        // run, so a waypoint created later would be missed. Child order is path order.
        p.add<WayPoints>();
        return p;
    }
    WayMovement& mover(Vec3 at, float speed = 5) {
        SceneObject& m = engine.createObject("MovingPlatform");
        m.setPosition(at);
        WayMovement& w = m.add<WayMovement>();
        w.speed = speed;
        return w;
    }
};

TEST_F(MotionTest, AMoverCyclesThroughThePathAtConstantSpeed) {
    path({{0, 0, 0}, {4, 0, 0}, {4, 4, 0}});
    WayMovement& w = mover({0, 0, 0});
    frames(1);
    // Placed exactly on the first waypoint: no move in that frame, on to the next.
    EXPECT_EQ(w.object().position(), Vec3(0, 0, 0));
    EXPECT_EQ(w.waypointindex, 1);
    std::vector<int> order;
    Vec3 last = w.object().position();
    for (int i = 0; i < 600; ++i) {
        frames(1);
        const float step = glm::distance(w.object().position(), last);
        // At speed 5 a step is 5/60, about 0.083 units. It must hold at corners too, so reaching a
        // waypoint neither shortens a step nor costs a frame.
        ASSERT_NEAR(step, 5 * kDt, 1e-4f) << "frame " << i;
        last = w.object().position();
        // Records the index only when it changes. One lap is about 13.7 units and 600 frames cover
        // 50, so five entries are reached with room to spare.
        if (order.empty() || order.back() != w.waypointindex) order.push_back(w.waypointindex);
    }
    ASSERT_GE(order.size(), 5u);
    EXPECT_EQ(std::vector<int>(order.begin(), order.begin() + 5), (std::vector<int>{1, 2, 0, 1, 2}));
}

TEST_F(MotionTest, APathOfOneWaypointHoldsTheMoverWithinOneStepOfIt) {
    path({{3, 1, 0}});
    WayMovement& w = mover({0, 0, 0});
    frames(120);
    // The waypoint is about 3.16 units away, some 0.63 s of the 2 s run. After that the mover
    // keeps taking full steps around the point, hence a bound of one step and not equality.
    EXPECT_LE(glm::distance(w.object().position(), Vec3(3, 1, 0)), 5 * kDt + 1e-4f);
    EXPECT_EQ(w.waypointindex, 0);
}

TEST_F(MotionTest, ADestroyedWaypointIsSkipped) {
    SceneObject& p = path({{0, 0, 0}, {4, 0, 0}, {0, 4, 0}});
    WayMovement& w = mover({0, 0, 0});
    frames(2);
    ASSERT_EQ(w.waypointindex, 1);
    // Destroys the waypoint the mover is heading for, so its index points at a dead entry in the
    // next frame.
    engine.destroy(*p.child(1));
    frames(1);
    EXPECT_EQ(w.waypointindex, 2);
    frames(120);
    EXPECT_EQ(errors.size(), 0u);
}

TEST_F(MotionTest, ThePathGoesWithItsOwnerSoAMoverWithoutOneIsReportedOnceAndStandsStill) {
    SceneObject& p = path({{0, 0, 0}, {4, 0, 0}});
    ASSERT_EQ(WayPoints::points.size(), 2u);
    engine.destroy(p);
    frames(1);
    // The list is static and outlives any one path, so the owner has to empty it when destroyed.
    EXPECT_TRUE(WayPoints::points.empty()) << "no dead waypoints left for the next scene";
    WayMovement& w = mover({1, 1, 0});
    frames(60);
    EXPECT_EQ(w.object().position(), Vec3(1, 1, 0));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("WayMovement: no path"), std::string::npos);
}

TEST_F(MotionTest, MovementFollowsItsLawOnEachAxis) {
    // At t = 0 a sine axis sits on its start and a cosine one an amplitude away.
    EXPECT_FLOAT_EQ(Movement::axisAt(0, 2, 9, 3, 1.5f, 0), 2);
    // The arguments are mode, start, fixed value, amplitude, frequency and time: here 2 + 3 *
    // cos(0) = 5.
    EXPECT_FLOAT_EQ(Movement::axisAt(1, 2, 9, 3, 1.5f, 0), 5);
    EXPECT_FLOAT_EQ(Movement::axisAt(3, 2, 9, 3, 1.5f, 4.2), 9) << "a fixed axis keeps its value";

    SceneObject& o = engine.createObject("Bobber");
    Movement& m = o.add<Movement>();
    m.xtrans = XTransform::Sin;
    m.XMove = 2;
    m.XFreq = 1.5f;
    m.ytrans = Ytransform::Cos;
    m.YMove = 3;
    m.YFreq = 0.5f;
    m.ztrans = Ztransform::Tan;
    m.ZMove = 0.5f;
    m.ZFreq = 0.25f;
    m.startPosition = {1, 2, 3};
    frames(90);
    // Movement's phase counts from the scene load and not from the object's creation. At about 1.5
    // s the tangent's argument is near 0.375, well short of its jump at pi/2.
    const double t = engine.clock().time - engine.clock().sceneLoadTime;
    EXPECT_NEAR(o.localPosition().x, 1 + 2 * std::sin(t * 1.5), 1e-4);
    EXPECT_NEAR(o.localPosition().y, 2 + 3 * std::cos(t * 0.5), 1e-4);
    EXPECT_NEAR(o.localPosition().z, 3 + std::tan(t * 0.25) * 0.5, 1e-4);

    SceneObject& still = engine.createObject("Still");
    Movement& s = still.add<Movement>();
    // With no axis given a law, Moveposition alone decides the place.
    s.Moveposition = {7, 8, 9};
    frames(10);
    EXPECT_EQ(still.localPosition(), Vec3(7, 8, 9));
}

TEST_F(MotionTest, TrignometricMovementRunsACircleWhenCircularAndADiagonalOtherwise) {
    SceneObject& round = engine.createObject("Round");
    round.setLocalPosition({5, 5, 0});
    auto& c = round.add<TrignometricMovement>();
    c.Distance = {2, 2, 0};
    c.MovementFrequency = {1.3f, 1.3f, 0};
    c.circular = true;
    SceneObject& line = engine.createObject("Line");
    line.setLocalPosition({-5, 0, 0});
    auto& d = line.add<TrignometricMovement>();
    d.Distance = {2, 2, 0};
    d.MovementFrequency = {1.3f, 1.3f, 0};
    frames(1);
    EXPECT_EQ(c.startPosition, Vec3(5, 5, 0));
    for (int i = 0; i < 200; ++i) {
        frames(1);
        // Equal distances and frequencies with the axes a quarter period apart keep the offset's
        // length fixed: (1.2, 1.6) is 2 long. Without the circular flag both axes share one phase,
        // so the offsets in x and y are equal.
        ASSERT_NEAR(glm::distance(round.localPosition(), Vec3(5, 5, 0)), 2, 1e-4f);
        ASSERT_NEAR(line.localPosition().x + 5, line.localPosition().y, 1e-4f);
    }
}

TEST_F(MotionTest, TrignometricScaleAndRotationSwingAroundTheirStartValues) {
    SceneObject& o = engine.createObject("Pulse");
    o.setLocalEulerAngles({0, 0, 10});
    auto& s = o.add<TrignometricScale>();
    s.ScaleLimit = {0.2f, 0.2f, 0};
    s.ScaleFrequency = {2, 2, 0};
    auto& r = o.add<TrignometricRotation>();
    r.AngleLimit = {0, 0, 40};
    r.RotationFrequency = {0, 0, 2};
    float low = 2, high = 0;
    // 400 frames at frequency 2 sweep about 13.3 radians, just over two full cycles, so both
    // extremes are met.
    for (int i = 0; i < 400; ++i) {
        frames(1);
        low = std::min(low, o.localScale().x);
        high = std::max(high, o.localScale().x);
        ASSERT_EQ(o.localScale().z, 1);
        ASSERT_EQ(o.localScale().x, o.localScale().y);
        const double t = engine.clock().time - engine.clock().sceneLoadTime;
        // The angle swings from -30 to 50, so this also needs negative angles to read back as such
        // and not as 330.
        ASSERT_NEAR(o.localEulerAngles().z, 10 + 40 * std::sin(t * 2), 1e-3);
    }
    EXPECT_NEAR(low, 0.8f, 1e-3f);
    EXPECT_NEAR(high, 1.2f, 1e-3f);
}

TEST_F(MotionTest, AutoMoveAndRotateTurnsAQuarterTurnAboutItsOwnZInOneSecond) {
    SceneObject& o = engine.createObject("Saw");
    o.setLocalEulerAngles({0, 180, 0});  // mirrored: its own z is the world's -z
    o.add<AutoMoveAndRotate>().Speed = {0, 0, 90};
    frames(1);
    const Quat before = o.localRotation();
    frames(60);
    // Multiplying on the right turns about the object's own axis. A turn about the world's z would
    // go the opposite way here and give a dot product near 0. The absolute value is taken because
    // q and -q are the same rotation.
    const Quat expected = before * quatFromEuler({0, 0, 90});
    EXPECT_NEAR(std::abs(glm::dot(o.localRotation(), expected)), 1.0f, 1e-4f);
}

}  // namespace
}  // namespace sy::test
