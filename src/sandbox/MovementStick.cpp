#include "sandbox/MovementStick.h"

#include "platform/core/Engine.h"
#include "platform/core/Reflect.h"
#include "platform/input/Input.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/animation/Animator.h"
#include "ragdoll/balance/Balance.h"
#include "sandbox/Manger.h"

namespace sy {

void MovementStick::reflect(TypeBuilder<MovementStick>& t) {
    t.field("leftLeg", &MovementStick::leftLeg);
    t.field("rightLeg", &MovementStick::rightLeg);
    t.field("Arrow", &MovementStick::Arrow);
    t.field("speed", &MovementStick::speed);
    t.field("jumpHeight", &MovementStick::jumpHeight);
    t.field("legWait", &MovementStick::legWait);
    t.op("Left", &MovementStick::Left);
    t.op("Right", &MovementStick::Right);
    t.op("ButtonExit", &MovementStick::ButtonExit);
    t.op("Jump", &MovementStick::Jump);
    t.op("ChangeMainPlayer", &MovementStick::ChangeMainPlayer);
}

// Subscribing on creation rather than at start: the selector disables this behaviour before its
// first frame, and a disabled behaviour gets no start hook until it is enabled again.
void MovementStick::onCreate() {
    if (Manger* m = Manger::intence.get()) subscription_ = m->ChangePlayer.add([self = Ref<MovementStick>(this)] {
        if (MovementStick* s = self.get()) s->ChangeMainPlayer();
    });
}

void MovementStick::onStart() {
    leftLegRB.reset(leftLeg ? leftLeg->get<RigidBody>() : nullptr);
    rightLegRB.reset(rightLeg ? rightLeg->get<RigidBody>() : nullptr);
    anim.reset(object().get<Animator>());
}

void MovementStick::onDestroy() {
    if (Manger* m = Manger::intence.get()) m->ChangePlayer.remove(subscription_);
}

void MovementStick::request(const char* state) {
    if (Animator* a = anim.get()) a->play(state);
}

void MovementStick::walk(bool right) {
    // At time scale 0 a frame lasts no time: a routine started now would push nothing at once
    // and its second push would wait for the resume, so a paused held button would pile up
    // hundreds of delayed pushes that all land together when the game goes on.
    if (time().deltaTime <= 0) return;
    keepTrying();
    startRoutine(right ? MoveRight(legWait) : MoveLeft(legWait));
}

void MovementStick::onUpdate() {
    if (Translation >= 1) {
        request("Walk");
        walk(true);
    } else if (Translation <= -1) {
        request("Walk");
        walk(false);
    } else {
        request("idle");
    }
    const Input& in = input();
    if (in.axisRaw("Horizontal") != 0) {
        if (in.axis("Horizontal") > 0) {
            request("WalkLeft");
            walk(true);
        } else {
            request("WalkRight");
            walk(false);
        }
    } else {
        request("idle");
    }
    if (in.keyWentDown(Key::Space)) Jump();
}

// A figure the player walks never gives up getting up (it is awake and going somewhere, not
// stuck in a heap).
void MovementStick::keepTrying() {
    for (const auto& leg : {leftLeg, rightLeg})
        if (SceneObject* o = leg.get())
            if (Balance* b = o->get<Balance>()) b->tryAgain();
}

void MovementStick::Jump() {
    keepTrying();
    const Vec2 push{0, jumpHeight * kPushScale};
    if (RigidBody* l = leftLegRB.get()) l->addForce(push, ForceMode::Force);
    if (RigidBody* r = rightLegRB.get()) r->addForce(push, ForceMode::Force);
}

void MovementStick::ChangeMainPlayer() {
    if (SceneObject* a = Arrow.get()) a->setActive(false);
    setEnabled(false);
}

Routine MovementStick::MoveRight(float seconds) {
    if (RigidBody* l = leftLegRB.get()) l->addForce(Vec2{1, 0} * (speed * kPushScale * time().deltaTime));
    else co_return;
    co_await waitSeconds(seconds);
    if (RigidBody* r = rightLegRB.get()) r->addForce(Vec2{1, 0} * (speed * kPushScale * time().deltaTime));
}

Routine MovementStick::MoveLeft(float seconds) {
    if (RigidBody* r = rightLegRB.get()) r->addForce(Vec2{-1, 0} * (speed * kPushScale * time().deltaTime));
    else co_return;
    co_await waitSeconds(seconds);
    if (RigidBody* l = leftLegRB.get()) l->addForce(Vec2{-1, 0} * (speed * kPushScale * time().deltaTime));
}

}  // namespace sy
