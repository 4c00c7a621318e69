// A hinge: the two bodies turn freely about the anchor, within limits if asked, driven by a
// motor if asked. Ragdoll parts hang together on these.
#pragma once

#include "platform/physics/Joint.h"

namespace sy {

class HingeJoint : public Joint {
public:
    static void reflect(TypeBuilder<HingeJoint>& t);

    bool useLimits() const { return useLimits_; }
    void setUseLimits(bool on);
    // Degrees; lowerAngle must not exceed upperAngle (the two are swapped and logged if so).
    float lowerAngle() const { return lowerAngle_; }
    float upperAngle() const { return upperAngle_; }
    void setLimits(float lowerAngle, float upperAngle);

    bool useMotor() const { return useMotor_; }
    void setUseMotor(bool on);
    float motorSpeed() const { return motorSpeed_; }
    float maxMotorTorque() const { return maxMotorTorque_; }
    JointMotor motor() const { return {motorSpeed_, maxMotorTorque_}; }
    // Giving the hinge a motor switches the motor on.
    void setMotor(JointMotor motor);

    // The connected body's angle relative to this body since the joint was built, degrees.
    float jointAngle() const;
    // Degrees per second.
    float jointSpeed() const;

protected:
    b2Joint* create(b2World& world, b2Body* bodyA, b2Body* bodyB, Vec2 worldAnchorA, Vec2 worldAnchorB) override;

private:
    void applyLive();

    bool useLimits_ = false;
    float lowerAngle_ = 0;
    float upperAngle_ = 359;
    bool useMotor_ = false;
    float motorSpeed_ = 0;         // degrees per second
    float maxMotorTorque_ = 10000;  // newton metres
};

}  // namespace sy
