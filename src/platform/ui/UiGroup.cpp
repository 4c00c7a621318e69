/*
 * Registers alpha, the raycast switch and the SetAlpha operation with the reflection builder.
 */
#include "platform/ui/UiGroup.h"

#include "platform/core/Reflect.h"

namespace sy {

void UiGroup::reflect(TypeBuilder<UiGroup>& t) {
    t.field("alpha", &UiGroup::alpha);
    t.field("blocksRaycasts", &UiGroup::blocksRaycasts);
    t.op("SetAlpha", &UiGroup::SetAlpha);
}

}  // namespace sy
