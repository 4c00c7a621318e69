// The other end of an arrow portal pair: an arrow entering it is taken and a fresh one leaves
// the scene's InPortal while `InPortalObj` is switched on, or this portal's own exit while it
// is off. It behaves like InPortal with the roles swapped.
#pragma once

#include "levels/mechanisms/PortalExit.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace sy {

template <class>
class TypeBuilder;

class OutPortal : public Behaviour {
public:
    Ref<SceneObject> ArrowPrefab;  // the arrow that leaves this portal
    Ref<SceneObject> NewPos;       // this portal's exit point
    Ref<SceneObject> InPortalObj;  // the partner's object

    static void reflect(TypeBuilder<OutPortal>& t);
    void onTriggerEnter(Collider& other) override;

    void ShootArrow();

    bool fired(const SceneObject& arrow) const { return exit_.firedHere(arrow); }

private:
    PortalExit exit_;
};

}  // namespace sy
