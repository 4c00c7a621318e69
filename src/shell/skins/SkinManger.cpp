#include "shell/skins/SkinManger.h"

#include "platform/core/Engine.h"
#include "platform/core/Reflect.h"
#include "platform/services/Settings.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiText.h"
#include "shell/ItemChange.h"
#include "shell/StoredKeys.h"

namespace sy {
namespace {
void setLock(Button* button, const char* levelKey, const char* lockedText) {
    if (!button) return;
    const bool open = keys::levelWon(levelKey);
    button->setInteractable(open);
    if (UiText* label = button->object().getInChildren<UiText>()) label->setText(open ? SkinManger::kSelect : lockedText);
}
}  // namespace

void SkinManger::reflect(TypeBuilder<SkinManger>& t) {
    t.field("FirstBtn", &SkinManger::FirstBtn).field("ScondBtn", &SkinManger::ScondBtn);
    t.op("FirstSkin", &SkinManger::FirstSkin).op("ScondSkin", &SkinManger::ScondSkin);
    t.op("ThirdSkin", &SkinManger::ThirdSkin);
}

void SkinManger::onStart() {
    setLock(FirstBtn.get(), "Level20", "Complete Level 20");
    setLock(ScondBtn.get(), "Level40", "Complete Level 40");
}

void SkinManger::FirstSkin() { choose(0); }
void SkinManger::ScondSkin() { choose(1); }
void SkinManger::ThirdSkin() { choose(2); }

void SkinManger::choose(int set) {
    settings().setInt(keys::Skin, set);
    // The choice outlives a crash before the next normal exit.
    settings().save();
    ItemChange* carrier = ItemChange::Instance.get();
    if (!carrier) carrier = engine().findFirst<ItemChange>();
    // The carrier reads as gone from this moment, so the clone made by the reloaded first scene
    // registers in its place; the object itself goes at the end of this frame, before the load.
    if (carrier) destroy(carrier->object());
    engine().loadScene(0);
}

}  // namespace sy
