// Hostile input at the Box2D boundary: Debian's Box2D keeps its assertions, so each of these
// would abort the game or poison positions with NaN if it reached Box2D. Each must be refused
// or left out with an error naming the object, and the world must keep running.
#include <cmath>
#include <limits>

#include "PhysicsFixture.h"

namespace sy::test {
namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// One bad input and the error it must cause. The act gets the fixture as well as the victim,
// because the last cases in the table attack the world itself and leave the victim alone.
struct Hostile {
    const char* name;
    std::function<void(PhysicsFixture&, SceneObject& victim)> act;
    const char* logged;  // part of the error line expected
};

class HostileInput : public PhysicsFixture, public ::testing::WithParamInterface<Hostile> {};

// The bad input arrives after one ordinary step, so it meets a world that is already running, and
// a second of simulation then gives a bad value time to spread. Declaring the log first means it
// catches error lines from the setup too, and its destructor removes the sink before the next case
// starts.
TEST_P(HostileInput, NeitherAbortsNorPoisonsPositions) {
    ErrorLog errors;
    ground();
    SceneObject& victim = box("Victim", {0, 2}, {1, 1});
    SceneObject& bystander = box("Bystander", {3, 1}, {1, 1});
    step();
    GetParam().act(*this, victim);
    seconds(1);
    // The bystander is checked as strictly as the victim: it stands apart and gets no bad input,
    // so a non-finite value there would mean the world as a whole was spoiled.
    for (SceneObject* o : {&victim, &bystander}) {
        const Vec3 p = o->position();
        EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y)) << o->name();
        EXPECT_TRUE(std::isfinite(o->eulerAngles().z)) << o->name();
        if (auto* rb = o->get<RigidBody>()) {
            EXPECT_TRUE(std::isfinite(rb->velocity().x) && std::isfinite(rb->velocity().y)) << o->name();
        }
    }
    // The ground's top is at y = 0 and the box is 1 high, so it comes to rest with its centre at
    // 0.5 after falling from 1. This also fails if the world stops stepping or loses its gravity,
    // which is what the NaNGravity case relies on.
    EXPECT_NEAR(pos(bystander).y, 0.5f, 0.05f) << "the rest of the world carried on";
    EXPECT_TRUE(errors.mentions(GetParam().logged)) << (errors.lines.empty() ? "no error line" : errors.lines[0]);
}

// Swaps the victim's box for a polygon. The box has to be disabled, or the victim would still have
// a valid shape and the polygon would not be tested alone.
void polygon(SceneObject& victim, std::vector<Vec2> points) {
    victim.get<BoxCollider>()->setEnabled(false);
    victim.add<PolygonCollider>().setPoints(std::move(points));
}

// The third field must be part of an error line: the victim's name where one object is at fault,
// or a word for the operation where the call goes to the world and no object is involved.
// SliverTriangle has a base of 1 but a height of only 0.00001, while TinyPolygon is small in both
// directions, so they are degenerate in different ways.
const Hostile kHostile[] = {
    {"SliverTriangle", [](PhysicsFixture&, SceneObject& v) { polygon(v, {{0, 0}, {1, 0}, {0.5f, 1e-5f}}); }, "Victim"},
    {"TinyPolygon", [](PhysicsFixture&, SceneObject& v) { polygon(v, {{0, 0}, {1e-4f, 0}, {0, 1e-4f}}); }, "Victim"},
    {"TwoPoints", [](PhysicsFixture&, SceneObject& v) { polygon(v, {{0, 0}, {1, 0}}); }, "Victim"},
    {"NaNPoint", [](PhysicsFixture&, SceneObject& v) { polygon(v, {{0, 0}, {1, 0}, {kNaN, 1}}); }, "Victim"},
    {"ScaledToNothing", [](PhysicsFixture&, SceneObject& v) { v.setLocalScale({1e-4f, 1, 1}); }, "Victim"},
    {"ScaledToZero", [](PhysicsFixture&, SceneObject& v) { v.setLocalScale({0, 0, 0}); }, "Victim"},
    {"HugeForce", [](PhysicsFixture&, SceneObject& v) { v.get<RigidBody>()->addForce({1e23f, 0}); }, "Victim"},
    {"NaNForce", [](PhysicsFixture&, SceneObject& v) { v.get<RigidBody>()->addForce({kNaN, 0}, ForceMode::Impulse); }, "Victim"},
    {"InfiniteTorque", [](PhysicsFixture&, SceneObject& v) { v.get<RigidBody>()->addTorque(kInf); }, "Victim"},
    {"NaNVelocity", [](PhysicsFixture&, SceneObject& v) { v.get<RigidBody>()->setVelocity({0, kNaN}); }, "Victim"},
    {"HugeSpin", [](PhysicsFixture&, SceneObject& v) { v.get<RigidBody>()->setAngularVelocity(1e30f); }, "Victim"},
    {"ZeroMass", [](PhysicsFixture&, SceneObject& v) { v.get<RigidBody>()->setMass(0); }, "Victim"},
    {"NaNGravityScale", [](PhysicsFixture&, SceneObject& v) { v.get<RigidBody>()->setGravityScale(kNaN); }, "Victim"},
    {"NaNTransform", [](PhysicsFixture&, SceneObject& v) { v.setPosition({kNaN, 0, 0}); }, "Victim"},
    {"FarAwayTransform", [](PhysicsFixture&, SceneObject& v) { v.setPosition({1e30f, 0, 0}); }, "Victim"},
    {"NaNCircleRadius",
     [](PhysicsFixture&, SceneObject& v) {
         v.get<BoxCollider>()->setEnabled(false);
         v.add<CircleCollider>().setRadius(kNaN);
         v.add<CircleCollider>().setRadius(0);
     },
     "Victim"},
    {"ZeroLengthSegment", [](PhysicsFixture& f, SceneObject&) {
         // Equal ends make this a point query, and nothing lies at (20, 20), so it finds no hit.
         // The NaN end in the next call is the truly invalid segment.
         EXPECT_FALSE(f.world.raycast({20, 20}, {20, 20}));
         f.world.raycast({0, 0}, {kNaN, 0});
     }, "segment"},
    {"NaNQueries", [](PhysicsFixture& f, SceneObject&) {
         // A refused query still has to return a usable empty answer, a null pointer or an empty
         // list, so callers need no special case for bad input.
         EXPECT_EQ(f.world.overlapPoint({kNaN, 0}), nullptr);
         EXPECT_TRUE(f.world.overlapCircle({0, 0}, kNaN).empty());
     }, "query"},
    {"NaNGravity", [](PhysicsFixture& f, SceneObject&) { f.world.setGravity({kNaN, 0}); }, "gravity"},
};

// GoogleTest builds the test names from the name field, so each must be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Physics, HostileInput, ::testing::ValuesIn(kHostile),
                         [](const ::testing::TestParamInfo<Hostile>& i) { return std::string(i.param.name); });

// A collider that cannot be built stays on its object with no shapes and is tried again once the
// scale changes. Five steps at zero width must give one error line, not five, and the recovery
// must add none.
TEST(HostileShapes, ADegenerateScaleIsLoggedOnceAndRecovers) {
    ErrorLog errors;
    Engine engine;
    PhysicsWorld world;
    SceneObject& balloon = engine.createObject("Balloon");
    balloon.add<BoxCollider>();
    balloon.setLocalScale({0, 1, 1});
    for (int i = 0; i < 5; ++i) world.step(0.02f);
    EXPECT_EQ(errors.lines.size(), 1u);
    EXPECT_EQ(balloon.get<Collider>()->shapeCount(), 0);
    balloon.setLocalScale({0.2f, 0.2f, 0.2f});
    world.step(0.02f);
    EXPECT_EQ(balloon.get<Collider>()->shapeCount(), 1) << "usable again at a real scale";
    EXPECT_EQ(errors.lines.size(), 1u);
}

}  // namespace
}  // namespace sy::test
