/*
 * Ties two bodies with a Box2D wheel joint and keeps its motor and spring in step with the stored
 * settings. The setters store values first, then push them to the live joint through applyLive,
 * which does nothing until a joint exists; a new joint reads the same fields in create. Degrees
 * are stored, and radians go to Box2D.
 */
#include "platform/physics/WheelJoint.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/PhysicsInternal.h"

namespace sy {
namespace {

void spring(b2WheelJoint& j, float frequency, float dampingRatio) {
    // Values from files are not checked by the setter: no negative or non-finite spring.
    if (!finite(frequency) || frequency < 0) frequency = 0;
    if (!finite(dampingRatio) || dampingRatio < 0) dampingRatio = 0;
    float stiffness = 0, damping = 0;
    // Stiffness depends on both bodies' masses, so the result holds for the masses at this call.
    // With a reduced mass of 1, frequency 2 and ratio 0.7 give a stiffness of about 158 and
    // damping of about 17.6.
    if (frequency > 0) b2LinearStiffness(stiffness, damping, frequency, dampingRatio, j.GetBodyA(), j.GetBodyB());
    j.SetStiffness(stiffness);
    j.SetDamping(damping);
    // Without a spring the wheel is held rigidly on its axis rather than left to slide.
    j.EnableLimit(frequency <= 0);
    j.SetLimits(0, 0);
}

}  // namespace

void WheelJoint::setUseMotor(bool on) {
    useMotor_ = on;
    applyLive();
}

void WheelJoint::setMotor(JointMotor motor) {
    // A refused pair leaves the earlier motor and its on/off state untouched.
    if (!finite(motor.motorSpeed) || !finite(motor.maxMotorTorque) || motor.maxMotorTorque < 0 ||
        std::fabs(motor.motorSpeed) > kMaxSpeed * kRadToDeg || motor.maxMotorTorque > kMaxForce) {
        log::error("WheelJoint on '", object().path(), "': motor (", motor.motorSpeed, ", ", motor.maxMotorTorque, ") refused");
        return;
    }
    motorSpeed_ = motor.motorSpeed;
    maxMotorTorque_ = motor.maxMotorTorque;
    useMotor_ = true;
    applyLive();
}

void WheelJoint::setSuspension(float frequency, float dampingRatio, float angle) {
    if (!finite(frequency) || !finite(dampingRatio) || !finite(angle) || frequency < 0 || dampingRatio < 0) {
        log::error("WheelJoint on '", object().path(), "': suspension (", frequency, ", ", dampingRatio, ", ", angle, ") refused");
        return;
    }
    // Box2D fixes the axis when the joint is created, so a new angle needs a rebuild; frequency
    // and damping can change on the live joint.
    const bool axisChanged = angle != suspensionAngle_;
    suspensionFrequency_ = frequency;
    suspensionDampingRatio_ = dampingRatio;
    suspensionAngle_ = angle;
    if (axisChanged) rebuild();
    else applyLive();
}

float WheelJoint::jointSpeed() const {
    return joint_ ? static_cast<const b2WheelJoint*>(joint_)->GetJointAngularSpeed() * kRadToDeg : 0.0f;
}

void WheelJoint::applyLive() {
    if (!joint_) return;
    releaseBodies();
    auto* j = static_cast<b2WheelJoint*>(joint_);
    j->EnableMotor(useMotor_);
    j->SetMotorSpeed(motorSpeed_ * kDegToRad);
    j->SetMaxMotorTorque(std::max(0.0f, maxMotorTorque_));
    spring(*j, suspensionFrequency_, suspensionDampingRatio_);
}

b2Joint* WheelJoint::create(b2World& world, b2Body* a, b2Body* b, Vec2 worldA, Vec2 worldB) {
    // Written back to the fields, so later applyLive calls don't pass on a non-finite value
    // either.
    if (!finite(motorSpeed_)) motorSpeed_ = 0;
    if (!finite(maxMotorTorque_)) maxMotorTorque_ = 0;
    b2WheelJointDef def;
    def.bodyA = a;
    def.bodyB = b;
    def.localAnchorA = a->GetLocalPoint(toB2(worldA));
    def.localAnchorB = b->GetLocalPoint(toB2(worldB));
    const float axis = finite(suspensionAngle_) ? suspensionAngle_ * kDegToRad : 1.5707963f;
    // The world axis is stored in body A's frame and turns with it from then on: at 90 degrees,
    // with A turned by 30, the local axis points at 60.
    def.localAxisA = a->GetLocalVector(b2Vec2(std::cos(axis), std::sin(axis)));
    def.localAxisA.Normalize();
    def.enableMotor = useMotor_;
    def.motorSpeed = motorSpeed_ * kDegToRad;
    def.maxMotorTorque = std::max(0.0f, maxMotorTorque_);
    def.collideConnected = enableCollision_;
    auto* joint = static_cast<b2WheelJoint*>(world.CreateJoint(&def));
    spring(*joint, suspensionFrequency_, suspensionDampingRatio_);
    return joint;
}

}  // namespace sy
