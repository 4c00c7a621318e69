// The physics types as scene files see them: names, fields and values.
#include "PhysicsFixture.h"
#include "platform/core/Json.h"
#include "platform/physics/DistanceJoint.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/PointEffector.h"
#include "platform/physics/WheelJoint.h"

namespace sy::test {
namespace {

// Builds behaviours from a type name and a piece of JSON, then checks their values straight after
// reading and again once the physics has run. Every JSON-built part goes through add(), which
// looks the type up by name and lets references resolve against the active scene, so an object
// must exist before a later one refers to it. Objects are switched off while their parts are read
// and switched on afterwards, so bodies, shapes and joints start from the finished values. The
// other tests cover cloning, lookup by name and numbers too large or negative to use.
class SceneData : public PhysicsFixture {
public:
    // Returns the base type, so a caller casts to the class it named; the static_cast is
    // unchecked, and the string and the cast must agree.
    Behaviour& add(SceneObject& o, const char* type, const char* json) {
        Behaviour* b = addBehaviourByName(o, type);
        EXPECT_NE(b, nullptr) << type;
        LoadContext ctx("test.json", nullptr);
        // Resolves {"ref": "Post"} by path. Post is still inactive when the hinge reads its
        // reference, so the lookup has to find inactive objects too.
        ctx.findPath = [this](const std::string& path) { return engine.activeScene().find(path); };
        readFields(*b, Json::parse(json), ctx);
        return *b;
    }
};

TEST_F(SceneData, FieldsReadAsAUnityMindedAuthorWritesThem) {
    SceneObject& post = object("Post", {0, 0});
    post.setActive(false);  // fields are read before the hooks, as a scene loader does
    auto& rb = static_cast<RigidBody&>(add(post, "RigidBody", R"({"bodyType": "Kinematic", "gravityScale": -0.5,
        "mass": 3, "linearDrag": 0.1, "angularDrag": 0.2, "freezeRotation": true, "simulated": true,
        "useAutoMass": false, "collisionDetection": "Continuous"})"));
    auto& boxc = static_cast<BoxCollider&>(add(post, "BoxCollider", R"({"size": [2, 3], "offset": [0.5, 0],
        "isTrigger": false, "density": 2, "friction": 0.1, "bounciness": 0.5})"));
    SceneObject& arm = object("Arm", {1, 0});
    arm.setActive(false);
    add(arm, "RigidBody", "{}");
    add(arm, "CircleCollider", R"({"radius": 0.25})");
    // One outline plus one extra path makes a path count of 2, and as each is a triangle, the
    // later step makes one shape from each.
    add(arm, "PolygonCollider", R"({"points": [[0,0],[1,0],[0,1]], "extraPaths": [[[2,0],[3,0],[2,1]]]})");
    // The reference names an object but the field holds a body: reading picks the RigidBody on
    // Post, which therefore has to be added first.
    auto& hinge = static_cast<HingeJoint&>(add(arm, "HingeJoint", R"({"connectedBody": {"ref": "Post"},
        "anchor": [-1, 0], "connectedAnchor": [1, 0], "autoConfigureConnectedAnchor": false,
        "enableCollision": false, "useLimits": true, "lowerAngle": -45, "upperAngle": 45,
        "useMotor": true, "motorSpeed": 90, "maxMotorTorque": 50})"));
    auto& wheel = static_cast<WheelJoint&>(add(arm, "WheelJoint", R"({"useMotor": true, "motorSpeed": -360,
        "maxMotorTorque": 20, "suspensionFrequency": 4, "suspensionDampingRatio": 0.5, "suspensionAngle": 80})"));
    auto& rope = static_cast<DistanceJoint&>(add(arm, "DistanceJoint", R"({"distance": 2,
        "autoConfigureDistance": false, "maxDistanceOnly": true})"));
    auto& effector = static_cast<PointEffector&>(add(arm, "PointEffector", R"({"forceMagnitude": 80,
        "forceMode": "InverseSquared", "distanceScale": 2})"));

    // Exact comparison works because the numbers compared here, such as -0.5, 3 and 90, have exact
    // float forms; 0.1 and 0.2 do not and are not compared.
    EXPECT_EQ(rb.bodyType(), BodyType::Kinematic);
    EXPECT_EQ(rb.gravityScale(), -0.5f);
    EXPECT_EQ(rb.mass(), 3.0f);
    EXPECT_TRUE(rb.freezeRotation());
    EXPECT_EQ(rb.collisionDetection(), CollisionDetection::Continuous);
    EXPECT_EQ(boxc.size(), Vec2(2, 3));
    EXPECT_EQ(boxc.offset(), Vec2(0.5f, 0));
    EXPECT_EQ(boxc.bounciness(), 0.5f);
    EXPECT_EQ(hinge.connectedBody(), &rb);
    EXPECT_EQ(hinge.lowerAngle(), -45.0f);
    EXPECT_EQ(hinge.motorSpeed(), 90.0f);
    EXPECT_EQ(wheel.suspensionAngle(), 80.0f);
    EXPECT_EQ(rope.distance(), 2.0f);
    EXPECT_TRUE(rope.maxDistanceOnly());
    EXPECT_EQ(effector.forceMode(), EffectorForceMode::InverseSquared);
    EXPECT_EQ(arm.get<PolygonCollider>()->pathCount(), 2);

    // Until now both objects were inactive, so the checks above show what reading alone stored.
    // Activation and a step then build the shapes and joints.
    post.setActive(true);
    arm.setActive(true);
    step();
    EXPECT_EQ(arm.get<PolygonCollider>()->shapeCount(), 2);
    EXPECT_TRUE(hinge.isConnected());
    // Automatic configuration would give (0, 0) here: the arm at (1, 0) with anchor (-1, 0) meets
    // the post at its origin. Only a kept value can be (1, 0).
    EXPECT_EQ(hinge.connectedAnchor(), Vec2(1, 0)) << "kept: not configured automatically";
    EXPECT_TRUE(rope.isConnected());
    EXPECT_EQ(rope.distance(), 2.0f);
}

TEST_F(SceneData, ClonesKeepTheirPhysics) {
    SceneObject& crate = box("Crate", {0, 5}, {2, 1});
    // A value other than the default shows that the clone copied it, and it also keeps both boxes
    // from falling away from the point queried below.
    crate.get<RigidBody>()->setGravityScale(0);
    SceneObject& copy = engine.instantiate(crate);
    step();
    ASSERT_NE(copy.get<RigidBody>(), nullptr);
    EXPECT_EQ(copy.get<RigidBody>()->gravityScale(), 0.0f);
    EXPECT_EQ(copy.get<BoxCollider>()->size(), Vec2(2, 1));
    EXPECT_TRUE(copy.get<Collider>()->inWorld());
    // Crate and copy both cover this point, so the check fixes which one a query returns on a tie.
    EXPECT_EQ(world.overlapPoint({0, 5}), copy.get<Collider>()) << "the latest created";
}

TEST_F(SceneData, RegisteredNames) {
    // Scene text names types by these strings, so renaming one breaks the files that use it.
    for (const char* name : {"RigidBody", "BoxCollider", "CircleCollider", "PolygonCollider", "HingeJoint",
                             "WheelJoint", "DistanceJoint", "PointEffector"})
        EXPECT_NE(TypeRegistry::global().find(name), nullptr) << name;
}

}  // namespace
}  // namespace sy::test

namespace sy::test {
namespace {

TEST_F(SceneData, OutOfRangeValuesFromAFileAreRefusedAtTheBoundary) {
    // Set up before any value is read, so a complaint is caught whether it comes from reading,
    // activation or stepping.
    ErrorLog errors;
    ground();
    SceneObject& crate = object("Crate", {0, 2});
    crate.setActive(false);
    // Numbers a file may give a float field (up to 1e18) that no body can take.
    add(crate, "RigidBody", R"({"mass": 1e18, "gravityScale": 1e18, "linearDrag": -1})");
    add(crate, "BoxCollider", R"({"friction": -1, "bounciness": -2, "density": 1e18})");
    SceneObject& wheel = object("Wheel", {3, 2});
    wheel.setActive(false);
    add(wheel, "RigidBody", "{}");
    add(wheel, "CircleCollider", R"({"radius": 1e18})");
    add(wheel, "WheelJoint", R"({"suspensionFrequency": -3, "suspensionDampingRatio": -1, "motorSpeed": 1e18,
        "useMotor": true})");
    add(wheel, "PointEffector", R"({"forceMagnitude": 1e18})");
    crate.setActive(true);
    wheel.setActive(true);
    seconds(1);
    for (SceneObject* o : {&crate, &wheel}) {
        // A NaN or infinity in mass, radius or motor speed would spread through the solver into
        // the pose, so finite results show that none got in.
        EXPECT_TRUE(std::isfinite(o->position().x) && std::isfinite(o->position().y)) << o->name();
        EXPECT_TRUE(std::isfinite(o->get<RigidBody>()->velocity().y)) << o->name();
    }
    // The box has its default size, and falling 1.5 units takes about 0.55 s under normal gravity,
    // so one second is enough if the file's gravity scale was not applied.
    EXPECT_NEAR(pos(crate).y, 0.5f, 0.05f) << "it landed like any crate";
    EXPECT_TRUE(errors.mentions("Crate"));
    EXPECT_TRUE(errors.mentions("Wheel"));
}

}  // namespace
}  // namespace sy::test
