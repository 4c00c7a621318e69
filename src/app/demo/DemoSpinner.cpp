#include "app/demo/DemoSpinner.h"

#include "app/demo/DemoTypes.h"
#include "platform/core/Engine.h"
#include "platform/core/Reflect.h"
#include "platform/services/Settings.h"

namespace sy {

void DemoSpinner::onUpdate() { object().rotate({0, 0, Speed * time().deltaTime}); }

void DemoVisitCounter::onStart() { startRoutine(countLater()); }

Routine DemoVisitCounter::countLater() {
    co_await waitSeconds(Seconds);
    settings().addInt(Key, 1);
    settings().save();
}

void registerDemoTypes() {
    registerType<DemoSpinner>("DemoSpinner");
    registerType<DemoVisitCounter>("DemoVisitCounter");
}

}  // namespace sy
