// The cross-promotion icon of the menu: shown (with its glow) only when the cross-promotion
// package has fetched a promotion; tapping it opens the promoted game's store page.
#pragma once

#include "platform/core/Assets.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/render/Sprite.h"

namespace sy {

template <class>
class TypeBuilder;

class IconShow : public Behaviour {
public:
    Ref<SceneObject> IconBtn;  // the icon button
    Ref<SceneObject> Glow;     // a glow shown with it
    AssetRef<Sprite> IconSprite;  // the promoted game's icon, once known

    static void reflect(TypeBuilder<IconShow>& t);

    void onStart() override;

    // Bound to the icon button.
    void LoadIconURL();
};

}  // namespace sy
