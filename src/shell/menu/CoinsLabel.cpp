/*
 * Writes the stored coin balance after Prefix into a text, with 0 when none is stored.
 */
#include "shell/menu/CoinsLabel.h"

#include "platform/core/Reflect.h"
#include "platform/services/Settings.h"
#include "platform/ui/UiText.h"
#include "shell/StoredKeys.h"

namespace sy {

void CoinsLabel::reflect(TypeBuilder<CoinsLabel>& t) {
    t.field("Label", &CoinsLabel::Label).field("Prefix", &CoinsLabel::Prefix);
}

void CoinsLabel::refresh() {
    // An unset Label falls back to the text on this object.
    UiText* label = Label ? Label.get() : object().get<UiText>();
    if (label) label->setText(Prefix + std::to_string(settings().getInt(keys::Coins, 0)));
}

}  // namespace sy
