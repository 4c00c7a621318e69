// Registration of the physics behaviours with their scene-file names and fields.
#include "platform/physics/PhysicsTypes.h"

#include "platform/core/Reflect.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CircleCollider.h"
#include "platform/physics/DistanceJoint.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/PointEffector.h"
#include "platform/physics/PolygonCollider.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/WheelJoint.h"

namespace sy {

// Each entry ties a scene-file key to a pointer to the data member itself, not to a setter, so the
// key and the C++ name can change independently. Renaming a member only needs its pointer updated
// here, while changing a quoted key stops existing scene files from matching the field.
void RigidBody::reflect(TypeBuilder<RigidBody>& t) {
    t.field("bodyType", &RigidBody::bodyType_);
    t.field("simulated", &RigidBody::simulated_);
    t.field("gravityScale", &RigidBody::gravityScale_);
    t.field("mass", &RigidBody::mass_);
    t.field("useAutoMass", &RigidBody::useAutoMass_);
    t.field("linearDrag", &RigidBody::linearDrag_);
    t.field("angularDrag", &RigidBody::angularDrag_);
    t.field("freezeRotation", &RigidBody::freezeRotation_);
    t.field("collisionDetection", &RigidBody::collisionDetection_);
}

// T is deduced from the builder passed in, so one list of shared fields serves each concrete
// collider's own builder. The template body lives in this .cpp, so a new collider's reflect that
// calls it belongs here too; from another source file the instantiation would not link without an
// explicit one.
template <class T>
void Collider::reflectBase(TypeBuilder<T>& t) {
    t.field("isTrigger", &T::isTrigger_);
    t.field("offset", &T::offset_);
    t.field("density", &T::density_);
    t.field("friction", &T::friction_);
    t.field("bounciness", &T::bounciness_);
}

void BoxCollider::reflect(TypeBuilder<BoxCollider>& t) {
    reflectBase(t);
    t.field("size", &BoxCollider::size_);
}

void CircleCollider::reflect(TypeBuilder<CircleCollider>& t) {
    reflectBase(t);
    t.field("radius", &CircleCollider::radius_);
}

void PolygonCollider::reflect(TypeBuilder<PolygonCollider>& t) {
    reflectBase(t);
    t.field("points", &PolygonCollider::points_);
    t.field("extraPaths", &PolygonCollider::extraPaths_);
}

// Describes a plain value through a FieldList instead of a TypeBuilder: it is no behaviour and has
// no entry in registerPhysicsTypes. The hinge and wheel joints below don't use this record for
// their own motor settings but list speed and torque as separate fields.
void JointMotor::reflectRecord(FieldList<JointMotor>& f) {
    f.add("motorSpeed", &JointMotor::motorSpeed);
    f.add("maxMotorTorque", &JointMotor::maxMotorTorque);
}

// Works like the collider version, for the fields every joint shares.
template <class T>
void Joint::reflectBase(TypeBuilder<T>& t) {
    t.field("connectedBody", &T::connectedBody_);
    t.field("anchor", &T::anchor_);
    t.field("connectedAnchor", &T::connectedAnchor_);
    // While this is on, the connectedAnchor listed above is replaced when the joint is built. With
    // no connected body, an anchor of (1, 0) on an unrotated, unscaled object at (3, 2) gives (4,
    // 2).
    t.field("autoConfigureConnectedAnchor", &T::autoConfigureConnectedAnchor_);
    t.field("enableCollision", &T::enableCollision_);
}

void HingeJoint::reflect(TypeBuilder<HingeJoint>& t) {
    reflectBase(t);
    t.field("useLimits", &HingeJoint::useLimits_);
    // Limits are in degrees from the pose at build time: -45 and 45 allow an eighth of a turn
    // either way.
    t.field("lowerAngle", &HingeJoint::lowerAngle_);
    t.field("upperAngle", &HingeJoint::upperAngle_);
    t.field("useMotor", &HingeJoint::useMotor_);
    t.field("motorSpeed", &HingeJoint::motorSpeed_);
    t.field("maxMotorTorque", &HingeJoint::maxMotorTorque_);
}

void WheelJoint::reflect(TypeBuilder<WheelJoint>& t) {
    reflectBase(t);
    t.field("useMotor", &WheelJoint::useMotor_);
    t.field("motorSpeed", &WheelJoint::motorSpeed_);
    t.field("maxMotorTorque", &WheelJoint::maxMotorTorque_);
    t.field("suspensionFrequency", &WheelJoint::suspensionFrequency_);
    t.field("suspensionDampingRatio", &WheelJoint::suspensionDampingRatio_);
    t.field("suspensionAngle", &WheelJoint::suspensionAngle_);
}

void DistanceJoint::reflect(TypeBuilder<DistanceJoint>& t) {
    reflectBase(t);
    t.field("distance", &DistanceJoint::distance_);
    t.field("autoConfigureDistance", &DistanceJoint::autoConfigureDistance_);
    t.field("maxDistanceOnly", &DistanceJoint::maxDistanceOnly_);
}

void PointEffector::reflect(TypeBuilder<PointEffector>& t) {
    t.field("forceMagnitude", &PointEffector::forceMagnitude_);
    t.field("forceMode", &PointEffector::forceMode_);
    t.field("distanceScale", &PointEffector::distanceScale_);
}

// Only concrete behaviours are registered. Joint has a pure virtual create and cannot be
// instantiated, so its fields reach scene files through the derived types' reflect functions.
void registerPhysicsTypes() {
    registerType<RigidBody>("RigidBody");
    registerType<BoxCollider>("BoxCollider");
    registerType<CircleCollider>("CircleCollider");
    registerType<PolygonCollider>("PolygonCollider");
    registerType<HingeJoint>("HingeJoint");
    registerType<WheelJoint>("WheelJoint");
    registerType<DistanceJoint>("DistanceJoint");
    registerType<PointEffector>("PointEffector");
}

}  // namespace sy
