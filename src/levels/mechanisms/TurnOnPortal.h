// A switch target: the first arrow that passes through it switches its portal on, and the
// switch removes itself. The arrow flies on untouched.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace sy {

template <class>
class TypeBuilder;

class TurnOnPortal : public Behaviour {
public:
    Ref<SceneObject> portalobj;  // the portal this switch turns on

    static void reflect(TypeBuilder<TurnOnPortal>& t);
    void onTriggerEnter(Collider& other) override;

private:
    bool reported_ = false;
};

}  // namespace sy
