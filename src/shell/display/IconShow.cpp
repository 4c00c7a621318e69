#include "shell/display/IconShow.h"

#include "platform/core/Reflect.h"
#include "platform/services/AppServices.h"
#include "platform/services/promo/Promotion.h"
#include "platform/ui/UiImage.h"
#include "shell/ItemChange.h"

namespace sy {

void IconShow::reflect(TypeBuilder<IconShow>& t) {
    t.field("IconBtn", &IconShow::IconBtn).field("Glow", &IconShow::Glow).field("IconSprite", &IconShow::IconSprite);
    t.op("LoadIconURL", &IconShow::LoadIconURL);
}

void IconShow::onStart() {
    // The package reports a fetched promotion by setting the carrier's flag; the game hands it
    // the setter. The fetch completes inside this call when the promotion is there.
    promotion().fetch([] {
        if (ItemChange* carrier = ItemChange::Instance.get()) carrier->NewGameIconLoad = true;
    });
    if (IconBtn) IconBtn->setActive(false);
    if (Glow) Glow->setActive(false);
    const ItemChange* carrier = ItemChange::Instance.get();
    if (!carrier || !carrier->NewGameIconLoad) return;
    promotion().show();
    if (IconBtn) IconBtn->setActive(true);
    if (Glow) Glow->setActive(true);
    const PromotionData* data = promotion().data();
    IconSprite = AssetRef<Sprite>{data ? data->iconSprite : std::string(), promotion().icon()};
    if (UiImage* image = IconBtn ? IconBtn->get<UiImage>() : nullptr) image->sprite = IconSprite;
}

void IconShow::LoadIconURL() {
    const std::string link = promotion().storeLink();
    if (!link.empty()) appServices().openUrl(link);
}

}  // namespace sy
