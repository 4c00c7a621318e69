/*
 * Keeps a label's text matched to the input device used last, by asking for that device again on
 * each show().
 */
#include "platform/ui/ControlHint.h"

#include "platform/core/Reflect.h"
#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/ui/UiText.h"

namespace sy {

void ControlHint::reflect(TypeBuilder<ControlHint>& t) {
    t.field("pointerText", &ControlHint::pointerText).field("padText", &ControlHint::padText);
}

void ControlHint::show() {
    UiText* label = object().get<UiText>();
    if (!label) return;
    const std::string& wanted = input().lastDevice() == InputDevice::Pad ? padText : pointerText;
    // Comparing first means setText runs only on a change, not every frame.
    if (!wanted.empty() && label->text != wanted) label->setText(wanted);
}

}  // namespace sy
