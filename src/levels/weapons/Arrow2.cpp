/*
 * Reacts to solid contacts by name: a wall freezes the arrow where it is, a crate carries it along
 * as a child, and both schedule its destruction. Either hit goes through takeKnife, where isHit
 * limits the charge to one until onEnable clears it and looks the manager up again.
 */
#include "levels/weapons/Arrow2.h"

#include "levels/GameManager.h"
#include "levels/LevelRules.h"
#include "platform/core/Engine.h"
#include "platform/core/Reflect.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Contact.h"
#include "platform/physics/RigidBody.h"

namespace sy {

void Arrow2::reflect(TypeBuilder<Arrow2>& t) {
    t.field("ArrowForce", &Arrow2::ArrowForce).field("TrailEffect", &Arrow2::TrailEffect);
    t.field("thisRigidbody", &Arrow2::thisRigidbody).field("Effects", &Arrow2::Effects);
    t.field("AppleHitsCount", &Arrow2::AppleHitsCount).field("isHit", &Arrow2::isHit);
    t.field("gameManager", &Arrow2::gameManager);
}

void Arrow2::onEnable() {
    AppleHitsCount = 0;
    isHit = 0;
    gameManager.reset(findGameManager());
}

void Arrow2::onStart() { thisRigidbody.reset(object().get<RigidBody>()); }

void Arrow2::takeKnife() {
    // An arrow can get here twice, for instance when the object it hits passes both name tests.
    // The hit is recorded even if the budget is already 0 or there is no manager.
    if (isHit > 0) return;
    isHit += 1;
    if (GameManager* gm = gameManager.get(); gm && gm->KnifeOfLevel > 0) gm->KnifeOfLevel -= 1;
}

void Arrow2::onContactBegin(const Contact& contact) {
    SceneObject* other = contact.object;
    RigidBody* body = thisRigidbody.get();
    if (nameHas(other, "Wall")) {
        takeKnife();
        if (body) {
            body->setKinematic(true);
            body->setSimulated(false);
            body->setBodyType(BodyType::Static);
        }
        destroy(object(), kStuckLifetime);
    }
    if (nameHas(other, "Crate")) {
        takeKnife();
        if (body) body->setSimulated(false);
        if (BoxCollider* box = object().get<BoxCollider>()) box->setEnabled(false);
        // As a child the arrow moves with the crate for its last 2 seconds; its body is taken out
        // of the simulation first, so physics does not move it separately.
        object().setParent(other);
        setEnabled(false);
        destroy(object(), kStuckLifetime);
    }
}

}  // namespace sy
