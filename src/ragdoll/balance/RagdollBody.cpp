/*
 * Switches the listed bodies between static and dynamic; enabling makes them static again, even
 * after ActivateRigidbody.
 */
#include "ragdoll/balance/RagdollBody.h"

#include "platform/core/Reflect.h"
#include "platform/physics/RigidBody.h"

namespace sy {

void RagdollBody::reflect(TypeBuilder<RagdollBody>& t) {
    t.field("bodypart", &RagdollBody::bodypart);
    t.op("ActivateRigidbody", &RagdollBody::ActivateRigidbody);
}

void RagdollBody::onEnable() {
    for (auto& b : bodypart)
        if (RigidBody* body = b.get()) body->setBodyType(BodyType::Static);
}

void RagdollBody::ActivateRigidbody() {
    // Each body becomes dynamic, whatever type it had before onEnable; empty entries are skipped.
    for (auto& b : bodypart)
        if (RigidBody* body = b.get()) body->setBodyType(BodyType::Dynamic);
}

}  // namespace sy
