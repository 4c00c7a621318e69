// Dresses the sandbox's skinnable stick figure right after the manager spawns it, either in an
// entry of the carrier's skin table (ChangeSkin) or in one of the scene's normal skins
// (ChangeNormal). An index outside the table, or a missing carrier or table, leaves the
// template's sprites.
#pragma once

#include <vector>

#include "platform/core/Behaviour.h"
#include "ragdoll/skins/BodySprites.h"
#include "shell/Skin.h"

namespace sy {

template <class>
class TypeBuilder;
class ItemChange;

class ReggdolFreetoPlay : public Behaviour, public BodySprites {
public:
    static void reflect(TypeBuilder<ReggdolFreetoPlay>& t);

    // The carrier's skin table, shared rather than copied: empty until the first ChangeSkin or
    // once the carrier is gone.
    const std::vector<Skin>* EnemySkins() const;

    void ChangeSkin(int i);
    void ChangeNormal(int i);

private:
    Ref<ItemChange> skinsOwner_;  // the carrier whose EnemySkins this behaviour reads
};

}  // namespace sy
