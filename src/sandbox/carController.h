// Drives a sandbox car while it is the main player: the car buttons (through the control panel)
// or the keyboard's vertical axis run the driven wheels' motors forward or backward, and with
// neither both wheels roll freely; the horizontal axis tilts the car. The manager's
// ChangePlayer event hides the arrow marker and disables the behaviour.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/physics/Joint.h"

namespace sy {

template <class>
class TypeBuilder;
class RigidBody;
class WheelJoint;

class carController : public Behaviour {
public:
    Ref<SceneObject> Arrow;
    Ref<WheelJoint> frontwheel;
    Ref<WheelJoint> backwheel;
    JointMotor motorFront;
    JointMotor motorBack;
    float speedF = 0;  // given negated to the motors
    float speedB = 0;
    float torqueF = 0;
    float torqueB = 0;
    bool TractionFront = true;
    bool TractionBack = true;
    float carRotationSpeed = 0;  // tilt torque per unit of horizontal input

    static void reflect(TypeBuilder<carController>& t);
    void onCreate() override;
    void onUpdate() override;
    void onDestroy() override;

    void Left() { Translation = -1; }
    void Right() { Translation = 1; }
    void ButtonExit() { Translation = 0; }
    void ChangeMainPlayer();

    int translation() const { return Translation; }

private:
    void drive(float motorSpeed, float torque);

    int Translation = 0;
    int subscription_ = 0;
};

}  // namespace sy
