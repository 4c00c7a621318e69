// The preview of one character button in the sandbox's character picker: head, chest and hand
// images and the skin's label. A plain record; the picker fills it from the skin table.
#pragma once

#include "platform/core/Ref.h"

namespace sy {

template <class>
struct FieldList;
class UiImage;
class UiText;

struct CharactorSprites {
    Ref<UiImage> Head;
    Ref<UiImage> Chest;
    Ref<UiImage> Hand;
    Ref<UiText> text;

    static void reflectRecord(FieldList<CharactorSprites>& f);
};

}  // namespace sy
