// The chest of a sandbox ragdoll. It wears like FreeBodyParts over its Chest and InerBody lists;
// when its inner layer is used up it reports the death to the sandbox hub, which takes control
// away from every body, and switches off the whole ragdoll, its parent.
#pragma once

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/InterfaceRef.h"
#include "platform/core/Ref.h"

namespace sy {

template <class>
class TypeBuilder;
class SandboxHub;
class SpriteRenderer;

class FreeChestPart : public Behaviour {
public:
    std::vector<Ref<SpriteRenderer>> Chest;
    std::vector<Ref<SpriteRenderer>> InerBody;
    bool ExtraHealth = false;
    InterfaceRef<SandboxHub> newPlayground;  // the sandbox manager, found before the first frame
    float f = 1;
    float g = 1;
    float h = 0;

    static void reflect(TypeBuilder<FreeChestPart>& t);
    void onStart() override;
    void onContactBegin(const Contact& contact) override;

    void Damage();
};

}  // namespace sy
