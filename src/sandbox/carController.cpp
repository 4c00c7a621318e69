#include "sandbox/carController.h"

#include <vector>

#include "platform/core/Reflect.h"
#include "platform/input/Input.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/WheelJoint.h"
#include "sandbox/Manger.h"

namespace sy {

void carController::reflect(TypeBuilder<carController>& t) {
    t.field("Arrow", &carController::Arrow);
    t.field("frontwheel", &carController::frontwheel);
    t.field("backwheel", &carController::backwheel);
    t.field("motorFront", &carController::motorFront);
    t.field("motorBack", &carController::motorBack);
    t.field("speedF", &carController::speedF);
    t.field("speedB", &carController::speedB);
    t.field("torqueF", &carController::torqueF);
    t.field("torqueB", &carController::torqueB);
    t.field("TractionFront", &carController::TractionFront);
    t.field("TractionBack", &carController::TractionBack);
    t.field("carRotationSpeed", &carController::carRotationSpeed);
    t.op("Left", &carController::Left);
    t.op("Right", &carController::Right);
    t.op("ButtonExit", &carController::ButtonExit);
    t.op("ChangeMainPlayer", &carController::ChangeMainPlayer);
}

// On creation, for the same reason as the walking control: the selector disables this
// behaviour before its first frame.
void carController::onCreate() {
    // Both wheel joints sit on the car root, the one body they turn against, and a scene file
    // can only point at an object: both references then name the root's first joint. The
    // root's joints are the back wheel's and then the front wheel's.
    if (frontwheel && frontwheel == backwheel) {
        std::vector<WheelJoint*> joints;
        for (auto& b : frontwheel->object().behaviours())
            if (auto* j = dynamic_cast<WheelJoint*>(b.get()); j && !j->dying()) joints.push_back(j);
        if (joints.size() >= 2) {
            backwheel.reset(joints[0]);
            frontwheel.reset(joints[1]);
        }
    }
    if (Manger* m = Manger::intence.get()) subscription_ = m->ChangePlayer.add([self = Ref<carController>(this)] {
        if (carController* s = self.get()) s->ChangeMainPlayer();
    });
}

void carController::onDestroy() {
    if (Manger* m = Manger::intence.get()) m->ChangePlayer.remove(subscription_);
}

void carController::drive(float motorSpeed, float torque) {
    if (TractionFront)
        if (WheelJoint* w = frontwheel.get()) {
            motorFront = {motorSpeed, torque};
            w->setMotor(motorFront);
        }
    if (TractionBack)
        if (WheelJoint* w = backwheel.get()) {
            motorBack = {motorSpeed, torque};
            w->setMotor(motorBack);
        }
}

void carController::onUpdate() {
    const Input& in = input();
    const float v = in.axisRaw("Vertical");
    if (v > 0 || Translation >= 1) {
        drive(-speedF, torqueF);
    } else if (v < 0 || Translation <= -1) {
        drive(-speedB, torqueB);
    } else {
        if (WheelJoint* w = backwheel.get()) w->setUseMotor(false);
        if (WheelJoint* w = frontwheel.get()) w->setUseMotor(false);
    }
    const float h = in.axisRaw("Horizontal");
    if (h != 0)
        if (RigidBody* rb = object().get<RigidBody>()) rb->addTorque(-(carRotationSpeed * h), ForceMode::Force);
}

void carController::ChangeMainPlayer() {
    if (SceneObject* a = Arrow.get()) a->setActive(false);
    setEnabled(false);
}

}  // namespace sy
