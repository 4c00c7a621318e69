/*
 * Registers the press switch and the three event lists for reflection; held_ is runtime state and
 * stays unregistered.
 */
#include "platform/ui/EventTrigger.h"

#include "platform/core/Reflect.h"

namespace sy {

void EventTrigger::reflect(TypeBuilder<EventTrigger>& t) {
    t.field("interactable", &EventTrigger::interactable);
    t.field("onDown", &EventTrigger::onDown);
    t.field("onUp", &EventTrigger::onUp);
    t.field("onExit", &EventTrigger::onExit);
}

}  // namespace sy
