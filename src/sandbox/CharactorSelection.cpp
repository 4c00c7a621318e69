/*
 * Matches picker buttons and previews to the carrier's skins by index. onStart works out how many
 * entries can be shown, switches the buttons to suit and passes that count to ChangeSprites(),
 * which fills in the images and labels. Without a carrier it returns before touching the buttons,
 * which keep their scene state.
 */
#include "sandbox/CharactorSelection.h"

#include <algorithm>

#include "platform/core/Reflect.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"
#include "shell/ItemChange.h"

namespace sy {

void CharactorSelection::reflect(TypeBuilder<CharactorSelection>& t) {
    t.field("charactorSprites", &CharactorSelection::charactorSprites);
    t.field("CharactorBtn", &CharactorSelection::CharactorBtn);
}

void CharactorSelection::onStart() {
    itemChange.reset(ItemChange::Instance.get());
    ItemChange* carrier = itemChange.get();
    if (!carrier) return;
    // Both scene arrays are sized on their own: index neither past its end.
    const size_t n = std::min({carrier->EnemySkins.size(), kMaxButtons, CharactorBtn.size(), charactorSprites.size()});
    // Hiding all the buttons first leaves those past n off: with 7 skins, 6 buttons and 4 previews
    // n is 4, so the last two stay hidden.
    for (const Ref<SceneObject>& b : CharactorBtn)
        if (SceneObject* o = b.get()) o->setActive(false);
    for (size_t i = 0; i < n; ++i)
        if (SceneObject* o = CharactorBtn[i].get()) o->setActive(true);
    ChangeSprites(static_cast<int>(n));
}

void CharactorSelection::ChangeSprites(int SkinsLength) {
    ItemChange* carrier = itemChange.get();
    if (!carrier || SkinsLength <= 0) return;
    // The count is limited again because this method is public and a caller may pass more than the
    // tables hold.
    const size_t n = std::min({static_cast<size_t>(SkinsLength), carrier->EnemySkins.size(), charactorSprites.size()});
    for (size_t i = 0; i < n; ++i) {
        const Skin& skin = carrier->EnemySkins[i];
        const CharactorSprites& preview = charactorSprites[i];
        if (UiImage* img = preview.Head.get()) img->sprite = skin.Head;
        if (UiImage* img = preview.Chest.get()) img->sprite = skin.Chest;
        if (UiImage* img = preview.Hand.get()) img->sprite = skin.Hand;
        if (UiText* text = preview.text.get()) text->setText(skin.Text);
    }
}

}  // namespace sy
