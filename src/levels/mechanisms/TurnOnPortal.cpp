/*
 * Handles a single trigger event: filter by name, activate the portal, then remove the switch.
 */
#include "levels/mechanisms/TurnOnPortal.h"

#include "levels/LevelRules.h"
#include "levels/mechanisms/MechanismRules.h"
#include "platform/core/Engine.h"
#include "platform/core/Reflect.h"
#include "platform/physics/Collider.h"

namespace sy {

void TurnOnPortal::reflect(TypeBuilder<TurnOnPortal>& t) { t.field("portalobj", &TurnOnPortal::portalobj); }

void TurnOnPortal::onTriggerEnter(Collider& other) {
    if (!nameHas(&other.object(), "Arrow")) return;
    if (SceneObject* portal = portalobj.get()) portal->setActive(true);
    else reportOnce(reported_, "TurnOnPortal", "no portal (portalobj) to switch on");
    // Also runs when portalobj is empty, so a switch without a portal is used up by its first
    // arrow too.
    destroy(object());
}

}  // namespace sy
