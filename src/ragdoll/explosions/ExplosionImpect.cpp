/*
 * A touch switches the other object's Balance off, starts the routine that will restore it, and
 * then shoves its body.
 */
#include "ragdoll/explosions/ExplosionImpect.h"

#include "platform/core/Reflect.h"
#include "platform/physics/Contact.h"
#include "platform/physics/RigidBody.h"
#include "ragdoll/balance/Balance.h"
#include "ragdoll/RagdollRules.h"

namespace sy {

void ExplosionImpect::reflect(TypeBuilder<ExplosionImpect>& t) {
    t.field("Force", &ExplosionImpect::Force);
    t.field("speed", &ExplosionImpect::speed);
}

void ExplosionImpect::onContactBegin(const Contact& contact) {
    SceneObject* other = contact.object;
    Balance* balance = other ? other->get<Balance>() : nullptr;
    // Whatever has no Balance gets neither the wait nor the shove.
    if (!balance) return;
    balance->setEnabled(false);
    startRoutine(ReBalance(Ref<Balance>(balance)));
    const Vec3 here = object().position();
    // Stored first because the shove is computed from it: an explosion at (4, 2) passes {4, 2}.
    Force = {here.x, here.y};
    if (RigidBody* body = other->get<RigidBody>())
        body->addForce(rules::explosionShove(Force, other->position().x, speed), ForceMode::Force);
}

Routine ExplosionImpect::ReBalance(Ref<Balance> other) {
    co_await waitSeconds(kBalanceOffSeconds);
    // The part may be gone after the wait, so the reference is resolved only now.
    if (Balance* b = other.get()) b->setEnabled(true);
}

}  // namespace sy
