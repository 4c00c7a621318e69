/*
 * Exposes a button's fields and click operation to reflection, and derives its click and colour
 * from its current state.
 */
#include "platform/ui/Button.h"

#include "platform/core/Reflect.h"

namespace sy {

void Button::reflect(TypeBuilder<Button>& t) {
    t.field("interactable", &Button::interactable);
    t.field("onClick", &Button::onClick);
    t.field("normalColor", &Button::normalColor);
    t.field("pressedColor", &Button::pressedColor);
    t.field("disabledColor", &Button::disabledColor);
    t.op("Click", &Button::click);
}

void Button::click() {
    if (interactable && isActiveAndEnabled()) onClick.invoke();
}

Color Button::stateColor() const {
    // Disabled wins over pressed, so a button switched off mid-press looks disabled at once.
    if (!interactable) return disabledColor;
    return pressedLook_ ? pressedColor : normalColor;
}

}  // namespace sy
