#include "levels/mechanisms/InPortal.h"

#include "levels/LevelRules.h"
#include "levels/mechanisms/OutPortal.h"
#include "platform/core/Engine.h"
#include "platform/core/Reflect.h"
#include "platform/physics/Collider.h"

namespace sy {

void InPortal::reflect(TypeBuilder<InPortal>& t) {
    t.field("Arrowprefab", &InPortal::Arrowprefab).field("NewPos", &InPortal::NewPos);
    t.field("OutPortalObj", &InPortal::OutPortalObj);
    t.op("AShootArrow", &InPortal::AShootArrow).op("Thisshoot", &InPortal::Thisshoot);
}

void InPortal::Thisshoot() { exit_.fire(object(), Arrowprefab.get(), NewPos.get()); }

void InPortal::onTriggerEnter(Collider& other) {
    SceneObject& arrow = other.object();
    if (!nameHas(&arrow, "Arrow") || fired(arrow)) return;
    destroy(arrow);
    if (SceneObject* partner = OutPortalObj.get(); partner && partner->activeSelf()) {
        // A partner switched on but carrying no OutPortal cannot shoot: the arrow comes back
        // out of this portal rather than vanishing.
        if (OutPortal* out = engine().findFirst<OutPortal>()) {
            out->ShootArrow();
            return;
        }
    }
    Thisshoot();
}

}  // namespace sy
