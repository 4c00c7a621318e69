/*
 * Puts both demo behaviours into the type registry under their class names.
 */
#include "app/demo/DemoTypes.h"

#include "app/demo/DemoSpinner.h"
#include "platform/core/Reflect.h"

namespace sy {

void registerDemoTypes() {
    registerType<DemoSpinner>("DemoSpinner");
    registerType<DemoVisitCounter>("DemoVisitCounter");
}

}  // namespace sy
