#include "ragdoll/balance/Balance.h"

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

// A dynamic part makes the turn through its angular velocity over the next physics step instead
// of being placed at the new angle. Placing a part that hangs on hinges swings its anchors
// about its centre; the joint solver then throws the whole figure around, and a standing
// ragdoll folds up whatever the force. Turned by velocity, the solver shares the turn with the
// parts it is joined to, and the figure sways back as a body does.
void Balance::onUpdate() {
    RigidBody* body = rb.get();
    if (!body) return;
    const float r = body->rotation();
    const float target = rules::balanceRotation(r, targetRotation, force, time().deltaTime);
    if (body->bodyType() == BodyType::Dynamic)
        body->setAngularVelocity((target - r) / time().fixedDeltaTime);
    else
        body->moveRotation(target);
}

}  // namespace sy
