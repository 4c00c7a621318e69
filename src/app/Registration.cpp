#include "app/Game.h"
#include "app/demo/DemoTypes.h"

namespace sy {

void registerAllTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    registerDemoTypes();
}

}  // namespace sy
