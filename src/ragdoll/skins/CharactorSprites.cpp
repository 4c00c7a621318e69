/*
 * Reflects the record's references under their member names, which lets a behaviour expose a whole
 * list of these records as one field.
 */
#include "ragdoll/skins/CharactorSprites.h"

#include "platform/core/Reflect.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"

namespace sy {

void CharactorSprites::reflectRecord(FieldList<CharactorSprites>& f) {
    f.add("Head", &CharactorSprites::Head);
    f.add("Chest", &CharactorSprites::Chest);
    f.add("Hand", &CharactorSprites::Hand);
    f.add("text", &CharactorSprites::text);
}

}  // namespace sy
