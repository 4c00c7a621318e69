#include "sandbox/DragThrow.h"

#include "platform/core/Engine.h"
#include "platform/core/Reflect.h"
#include "platform/physics/Contact.h"
#include "platform/physics/RigidBody.h"
#include "ragdoll/balance/Balance.h"
#include "sandbox/DragRules.h"

namespace sy {

void DragThrow::reflect(TypeBuilder<DragThrow>& t) {
    t.field("screenPoint", &DragThrow::screenPoint);
    t.field("offset", &DragThrow::offset);
    t.field("oldMouse", &DragThrow::oldMouse);
    t.field("mouseSpeed", &DragThrow::mouseSpeed);
    t.field("speed", &DragThrow::speed);
    t.field("Force", &DragThrow::Force);
    t.field("Parent", &DragThrow::Parent);
    t.field("Car", &DragThrow::Car);
    t.field("MouseDown", &DragThrow::MouseDown);
}

void DragThrow::onStart() {
    rigidbody2.reset(object().get<RigidBody>());
    SceneObject* parent = object().parent();
    TransformObject.reset(Parent && parent ? parent : &object());
}

SceneObject& DragThrow::moved() {
    SceneObject* t = TransformObject.get();
    return t ? *t : object();
}

void DragThrow::onUpdate() {
    if (!MouseDown) return;
    Vec3 e = object().localEulerAngles();
    e.z += time().deltaTime * kSpinPerSecond;
    object().setLocalEulerAngles(e);
}

void DragThrow::onPointerDown() {
    // A touch-down comes before the first frame's start hook when the body was spawned this frame.
    if (!TransformObject.wasSet()) onStart();
    if (drag::begin(moved(), oldMouse, screenPoint, offset)) MouseDown = true;
}

void DragThrow::onPointerDrag() {
    Vec3 to;
    if (!drag::follow(screenPoint, offset, to)) return;
    SceneObject& m = moved();
    m.setPosition(to);
    drag::stopBodies(m);
}

void DragThrow::onPointerUp() {
    mouseSpeed = oldMouse - drag::pointer();
    releasedAt_ = time().time;
    if (RigidBody* rb = rigidbody2.get()) rb->addForce(Vec2{-mouseSpeed.x, -mouseSpeed.y} * speed, ForceMode::Force);
    MouseDown = false;
}

void DragThrow::onContactBegin(const Contact& contact) {
    SceneObject* other = contact.object;
    Balance* balance = other ? other->get<Balance>() : nullptr;
    if (!balance) return;
    balance->setEnabled(false);
    startRoutine(ReBalance(Ref<Balance>(balance)));
    // The push is the swipe of this object's own throw: while it is held, and for a while after
    // it was let go. Something never picked up (a figure in a heap, a car on its wheels), or
    // thrown long ago, has no swipe: measured from a touch-down that never happened it would be
    // the pointer's screen position, and every figure touching another would shove it by that.
    if (!MouseDown && !(releasedAt_ >= 0 && time().time - releasedAt_ <= kBalanceOffSeconds)) return;
    mouseSpeed = oldMouse - drag::pointer();
    const float dir = object().position().x > other->position().x ? -1.0f : 1.0f;
    if (RigidBody* body = other->get<RigidBody>())
        body->addForce(Vec2{mouseSpeed.x, mouseSpeed.y} * (dir * Force), ForceMode::Force);
}

Routine DragThrow::ReBalance(Ref<Balance> other) {
    co_await waitSeconds(kBalanceOffSeconds);
    if (Balance* b = other.get()) b->setEnabled(true);
}

}  // namespace sy
