/*
 * Switches collisions off pair by pair, among the object's own colliders at start and against
 * others as they touch.
 */
#include "ragdoll/balance/IgnoreCollision.h"

#include <vector>

#include "platform/core/Reflect.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Contact.h"
#include "platform/physics/PhysicsWorld.h"

namespace sy {

void IgnoreCollision::onStart() {
    std::vector<Collider*> colliders;
    object().getAllInChildren(colliders);
    // Starting j at i + 1 takes each pair once: 4 colliders give 6 calls.
    for (size_t i = 0; i < colliders.size(); ++i)
        for (size_t j = i + 1; j < colliders.size(); ++j) physics::ignoreCollision(*colliders[i], *colliders[j]);
}

void IgnoreCollision::onContactBegin(const Contact& contact) {
    if (!contact.object || !contact.object->compareTag("Player")) return;
    // Only the two colliders that met are paired; others wait for their own contact.
    if (contact.ownCollider && contact.collider) physics::ignoreCollision(*contact.ownCollider, *contact.collider);
}

}  // namespace sy
