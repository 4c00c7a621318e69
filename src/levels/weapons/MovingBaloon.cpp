/*
 * Pushes the object's rigid body along moveDirection, once at start and again on each press of A,
 * both through MoveThis().
 */
#include "levels/weapons/MovingBaloon.h"

#include "platform/core/Reflect.h"
#include "platform/input/Input.h"
#include "platform/physics/RigidBody.h"

namespace sy {

void MovingBaloon::reflect(TypeBuilder<MovingBaloon>& t) {
    t.field("Move", &MovingBaloon::Move).field("moveDirection", &MovingBaloon::moveDirection);
    t.op("MoveThis", &MovingBaloon::MoveThis);
}

void MovingBaloon::onStart() {
    Move = false;
    MoveThis();
}

void MovingBaloon::onUpdate() {
    if (input().keyWentDown(Key::A)) MoveThis();
}

void MovingBaloon::MoveThis() {
    // An object with no RigidBody is left alone, and the default direction of (0, 0) gives zero
    // force.
    if (RigidBody* body = object().get<RigidBody>()) body->addForce(moveDirection * 50.0f, ForceMode::Force);
}

}  // namespace sy
