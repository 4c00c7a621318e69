// A wheel: the connected body (the wheel) turns freely about the anchor and rides on a spring
// along the suspension axis; a motor drives it. With the motor off it rolls freely.
#pragma once

#include "platform/physics/Joint.h"

namespace sy {

class WheelJoint : public Joint {
public:
    static void reflect(TypeBuilder<WheelJoint>& t);

    bool useMotor() const { return useMotor_; }
    void setUseMotor(bool on);
    float motorSpeed() const { return motorSpeed_; }
    float maxMotorTorque() const { return maxMotorTorque_; }
    JointMotor motor() const { return {motorSpeed_, maxMotorTorque_}; }
    // Giving the wheel a motor switches the motor on.
    void setMotor(JointMotor motor);

    // Suspension spring: oscillations per second (0 holds the wheel rigidly on the axis),
    // damping ratio (0 bounces for ever, 1 settles without overshoot) and the world angle of
    // the axis the wheel moves along, in degrees (90: straight up and down) when built.
    float suspensionFrequency() const { return suspensionFrequency_; }
    float suspensionDampingRatio() const { return suspensionDampingRatio_; }
    float suspensionAngle() const { return suspensionAngle_; }
    void setSuspension(float frequency, float dampingRatio, float angle);

    // The wheel's turning speed relative to this body, degrees per second.
    float jointSpeed() const;

protected:
    b2Joint* create(b2World& world, b2Body* bodyA, b2Body* bodyB, Vec2 worldAnchorA, Vec2 worldAnchorB) override;

private:
    void applyLive();

    bool useMotor_ = false;
    float motorSpeed_ = 0;         // degrees per second
    float maxMotorTorque_ = 10000;  // newton metres
    float suspensionFrequency_ = 2;
    float suspensionDampingRatio_ = 0.7f;
    float suspensionAngle_ = 90;
};

}  // namespace sy
