/*
 * Turns the object's rigid body part of the way towards targetRotation each frame, using
 * rules::balanceRotation; the body is looked up in onStart, and without one onUpdate does nothing.
 */
#include "ragdoll/Balance.h"

#include "platform/core/Engine.h"
#include "platform/core/Reflect.h"
#include "platform/physics/RigidBody.h"
#include "ragdoll/RagdollRules.h"

namespace sy {

void Balance::reflect(TypeBuilder<Balance>& t) {
    t.field("targetRotation", &Balance::targetRotation);
    t.field("force", &Balance::force);
}

void Balance::onStart() { rb.reset(object().get<RigidBody>()); }

void Balance::onUpdate() {
    RigidBody* body = rb.get();
    if (!body) return;
    const float r = body->rotation();
    body->moveRotation(rules::balanceRotation(r, targetRotation, force, time().deltaTime));
}

}  // namespace sy
