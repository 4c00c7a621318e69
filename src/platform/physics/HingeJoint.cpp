/*
 * Keeps a hinge's limits and motor in degrees and hands them to a Box2D revolute joint in radians.
 * Setters store the value and call applyLive, which updates an existing joint in place, so its
 * angle keeps its zero; without a joint the fields wait for create. The readers convert back to
 * degrees.
 */
#include "platform/physics/HingeJoint.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/PhysicsInternal.h"

namespace sy {

void HingeJoint::setUseLimits(bool on) {
    useLimits_ = on;
    applyLive();
}

void HingeJoint::setLimits(float lowerAngle, float upperAngle) {
    if (!finite(lowerAngle) || !finite(upperAngle)) {
        log::error("HingeJoint on '", object().path(), "': limits refused (not finite)");
        return;
    }
    if (lowerAngle > upperAngle) {
        log::error("HingeJoint on '", object().path(), "': lower angle ", lowerAngle, " above upper angle ", upperAngle,
                   "; swapped");
        std::swap(lowerAngle, upperAngle);
    }
    lowerAngle_ = lowerAngle;
    upperAngle_ = upperAngle;
    applyLive();
}

void HingeJoint::setUseMotor(bool on) {
    useMotor_ = on;
    applyLive();
}

void HingeJoint::setMotor(JointMotor motor) {
    // The speed is in degrees per second, so the bound is converted from radians to match; a
    // refused motor leaves the old settings and the motor switch untouched.
    if (!finite(motor.motorSpeed) || !finite(motor.maxMotorTorque) || motor.maxMotorTorque < 0 ||
        std::fabs(motor.motorSpeed) > kMaxSpeed * kRadToDeg || motor.maxMotorTorque > kMaxForce) {
        log::error("HingeJoint on '", object().path(), "': motor (", motor.motorSpeed, ", ", motor.maxMotorTorque, ") refused");
        return;
    }
    motorSpeed_ = motor.motorSpeed;
    maxMotorTorque_ = motor.maxMotorTorque;
    useMotor_ = true;
    applyLive();
}

float HingeJoint::jointAngle() const {
    // Reads 0 while no joint is built, which looks the same as a hinge at rest in its starting
    // pose.
    return joint_ ? static_cast<const b2RevoluteJoint*>(joint_)->GetJointAngle() * kRadToDeg : 0.0f;
}

float HingeJoint::jointSpeed() const {
    return joint_ ? static_cast<const b2RevoluteJoint*>(joint_)->GetJointSpeed() * kRadToDeg : 0.0f;
}

void HingeJoint::applyLive() {
    if (!joint_) return;
    // Bodies held still in a heap are let go first, so that they can follow the new limits or
    // motor.
    releaseBodies();
    auto* j = static_cast<b2RevoluteJoint*>(joint_);
    j->EnableLimit(useLimits_);
    j->SetLimits(std::min(lowerAngle_, upperAngle_) * kDegToRad, std::max(lowerAngle_, upperAngle_) * kDegToRad);
    j->EnableMotor(useMotor_);
    j->SetMotorSpeed(motorSpeed_ * kDegToRad);
    j->SetMaxMotorTorque(std::max(0.0f, maxMotorTorque_));
}

b2Joint* HingeJoint::create(b2World& world, b2Body* a, b2Body* b, Vec2 worldA, Vec2 worldB) {
    // One bad limit clears both and turns limiting off in the fields themselves, so it stays off
    // in later builds.
    if (!finite(lowerAngle_) || !finite(upperAngle_)) lowerAngle_ = upperAngle_ = 0, useLimits_ = false;
    if (!finite(motorSpeed_)) motorSpeed_ = 0;
    if (!finite(maxMotorTorque_)) maxMotorTorque_ = 0;
    b2RevoluteJointDef def;
    def.bodyA = a;
    def.bodyB = b;
    def.localAnchorA = a->GetLocalPoint(toB2(worldA));
    def.localAnchorB = b->GetLocalPoint(toB2(worldB));
    // The pose at build time becomes angle zero: with a at 10 degrees and b at 40, turning b to 55
    // reads as 15. A rebuild measures the limits from the new pose.
    def.referenceAngle = b->GetAngle() - a->GetAngle();
    def.enableLimit = useLimits_;
    def.lowerAngle = std::min(lowerAngle_, upperAngle_) * kDegToRad;
    def.upperAngle = std::max(lowerAngle_, upperAngle_) * kDegToRad;
    def.enableMotor = useMotor_;
    def.motorSpeed = motorSpeed_ * kDegToRad;
    def.maxMotorTorque = std::max(0.0f, maxMotorTorque_);
    def.collideConnected = enableCollision_;
    return world.CreateJoint(&def);
}

}  // namespace sy
