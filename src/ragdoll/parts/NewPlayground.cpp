/*
 * Exposes the blood template to reflection under the name Blood.
 */
#include "ragdoll/parts/NewPlayground.h"

#include "platform/core/Reflect.h"

namespace sy {

void NewPlayground::reflect(TypeBuilder<NewPlayground>& t) { t.field("Blood", &NewPlayground::Blood); }

}  // namespace sy
