// Prepares the sandbox's character picker: one button per skin of the carrier's skin table, at
// most five (and no more than the scene has buttons and previews for), each previewing its
// skin's head, chest and hand with the skin's label.
#pragma once

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "ragdoll/skins/CharactorSprites.h"

namespace sy {

template <class>
class TypeBuilder;
class ItemChange;

class CharactorSelection : public Behaviour {
public:
    static constexpr size_t kMaxButtons = 5;

    std::vector<CharactorSprites> charactorSprites;
    std::vector<Ref<SceneObject>> CharactorBtn;
    Ref<ItemChange> itemChange;

    static void reflect(TypeBuilder<CharactorSelection>& t);
    void onStart() override;

    void ChangeSprites(int SkinsLength);
};

}  // namespace sy
