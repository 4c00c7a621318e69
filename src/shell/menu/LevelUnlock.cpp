#include "shell/menu/LevelUnlock.h"

#include "platform/core/Reflect.h"
#include "platform/ui/Button.h"
#include "shell/StoredKeys.h"

namespace sy {

void LevelUnlock::reflect(TypeBuilder<LevelUnlock>& t) {
    t.field("PreviousLevel", &LevelUnlock::PreviousLevel).field("lockImage", &LevelUnlock::lockImage);
}

void LevelUnlock::onStart() {
    // Without a previous button there is no key to read, which reads as not won: locked.
    const bool open = PreviousLevel && keys::levelWon(PreviousLevel->name());
    if (Button* button = object().get<Button>()) button->setInteractable(open);
    if (lockImage) lockImage->setActive(!open);
}

}  // namespace sy
