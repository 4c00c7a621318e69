/*
 * Turns one object by speed times frame time, and adds one to a stored counter after a delay, then
 * saves.
 */
#include "app/demo/DemoSpinner.h"

#include "platform/core/Engine.h"
#include "platform/services/Settings.h"

namespace sy {

void DemoSpinner::onUpdate() { object().rotate({0, 0, Speed * time().deltaTime}); }

void DemoVisitCounter::onStart() { startRoutine(countLater()); }

Routine DemoVisitCounter::countLater() {
    co_await waitSeconds(Seconds);
    settings().addInt(Key, 1);
    settings().save();
}

}  // namespace sy
