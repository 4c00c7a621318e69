/*
 * Registers the two event lists for reflection and maps a step's sign to one of them; zero fires
 * neither.
 */
#include "platform/ui/ChoiceStepper.h"

#include "platform/core/Reflect.h"

namespace sy {

void ChoiceStepper::reflect(TypeBuilder<ChoiceStepper>& t) {
    t.field("onPrevious", &ChoiceStepper::onPrevious).field("onNext", &ChoiceStepper::onNext);
}

void ChoiceStepper::step(int direction) {
    if (direction > 0) onNext.invoke();
    else if (direction < 0) onPrevious.invoke();
}

}  // namespace sy
