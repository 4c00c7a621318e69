/*
 * Makes the ragdoll's bodies kinematic at start and keeps them in RB, from which RBOn later frees
 * them; start may also dress it in a random skin. The two parts do not depend on each other:
 * freezing hangs on RBisOff, dressing on the ItemChange that is found.
 */
#include "ragdoll/balance/PlayerHandler.h"

#include "platform/core/Engine.h"
#include "platform/core/Reflect.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/services/Random.h"
#include "shell/ItemChange.h"

namespace sy {

void PlayerHandler::reflect(TypeBuilder<PlayerHandler>& t) {
    t.field("RBisOff", &PlayerHandler::RBisOff);
    t.field("Head", &PlayerHandler::Head).field("Chest", &PlayerHandler::Chest);
    t.field("Stomch", &PlayerHandler::Stomch).field("Hips", &PlayerHandler::Hips);
    t.field("Leg", &PlayerHandler::Leg).field("Foot", &PlayerHandler::Foot);
    t.field("Hand", &PlayerHandler::Hand).field("Elbow", &PlayerHandler::Elbow);
    t.field("Hand1", &PlayerHandler::Hand1).field("Elbow1", &PlayerHandler::Elbow1);
    t.field("Leg1", &PlayerHandler::Leg1).field("Foot1", &PlayerHandler::Foot1);
    t.op("RBOn", &PlayerHandler::RBOn);
}

void PlayerHandler::onStart() {
    if (!RBisOff) {
        std::vector<RigidBody*> bodies;
        object().getAllInChildren(bodies);
        // Emptied first, so RB holds just the bodies found and frozen here.
        RB.clear();
        for (RigidBody* b : bodies) {
            b->setKinematic(true);
            RB.emplace_back(b);
        }
    }
    ItemChange* carrier = ItemChange::Instance.get();
    // The scene is searched only when Instance holds nothing.
    if (!carrier) carrier = engine().findFirst<ItemChange>();
    if (!carrier || !carrier->ExtraSkins || carrier->EnemySkins.empty()) return;
    // The check above rules out an empty table, so there is an index to draw.
    const int pick = random().range(0, static_cast<int>(carrier->EnemySkins.size()));
    dress(carrier->EnemySkins[pick]);
}

void PlayerHandler::RBOn() {
    // With RBisOff set nothing was collected at start, so this frees nothing by itself.
    for (auto& b : RB)
        if (RigidBody* body = b.get()) body->setKinematic(false);
}

}  // namespace sy
