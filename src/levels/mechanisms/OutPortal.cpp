/*
 * Turns a trigger entry into one destroyed arrow followed by one shot, made either by an
 * InPortal's Thisshoot or by this portal's own ShootArrow.
 */
#include "levels/mechanisms/OutPortal.h"

#include "levels/LevelRules.h"
#include "levels/mechanisms/InPortal.h"
#include "platform/core/Engine.h"
#include "platform/core/Reflect.h"
#include "platform/physics/Collider.h"

namespace sy {

void OutPortal::reflect(TypeBuilder<OutPortal>& t) {
    t.field("ArrowPrefab", &OutPortal::ArrowPrefab).field("NewPos", &OutPortal::NewPos);
    t.field("InPortalObj", &OutPortal::InPortalObj);
    t.op("ShootArrow", &OutPortal::ShootArrow);
}

void OutPortal::ShootArrow() { exit_.fire(object(), ArrowPrefab.get(), NewPos.get()); }

void OutPortal::onTriggerEnter(Collider& other) {
    SceneObject& arrow = other.object();
    if (!nameHas(&arrow, "Arrow") || fired(arrow)) return;
    destroy(arrow);
    if (SceneObject* partner = InPortalObj.get(); partner && partner->activeSelf()) {
        // InPortalObj only tells whether the partner is on; the InPortal that shoots is searched
        // for separately, and if none is found the arrow leaves from this portal's exit.
        if (InPortal* in = engine().findFirst<InPortal>()) {
            in->Thisshoot();
            return;
        }
    }
    ShootArrow();
}

}  // namespace sy
