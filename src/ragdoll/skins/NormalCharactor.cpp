/*
 * Exposes the skin list to reflection; the behaviour runs no logic itself.
 */
#include "ragdoll/skins/NormalCharactor.h"

#include "platform/core/Reflect.h"

namespace sy {

void NormalCharactor::reflect(TypeBuilder<NormalCharactor>& t) {
    t.field("NormalRegdool", &NormalCharactor::NormalRegdool);
}

}  // namespace sy
