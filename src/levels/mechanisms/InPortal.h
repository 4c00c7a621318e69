// The entry end of an arrow portal pair. An arrow (a name with "Arrow") that flies into it is
// taken, and a fresh arrow leaves the partner portal, pointing the partner's way, while the
// partner's object is switched on; while it is off the fresh arrow leaves this portal's own exit.
// Anything else passes through untouched. The partner is the scene's one OutPortal.
#pragma once

#include "levels/mechanisms/PortalExit.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace sy {

template <class>
class TypeBuilder;
class OutPortal;

class InPortal : public Behaviour {
public:
    Ref<SceneObject> Arrowprefab;   // the arrow that leaves this portal
    Ref<SceneObject> NewPos;        // this portal's exit point
    Ref<SceneObject> OutPortalObj;  // the partner's object; its own active flag decides the exit

    static void reflect(TypeBuilder<InPortal>& t);
    void onTriggerEnter(Collider& other) override;

    // Both fire this portal's arrow from its own exit.
    void AShootArrow() { Thisshoot(); }
    void Thisshoot();

    bool fired(const SceneObject& arrow) const { return exit_.firedHere(arrow); }

private:
    PortalExit exit_;
};

}  // namespace sy
