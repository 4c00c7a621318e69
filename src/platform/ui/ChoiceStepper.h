// Makes a button a choice for the game pad: while the pad's menu focus is on its object, left and
// right on the d-pad (or the stick) fire onPrevious and onNext instead of moving the focus, in the
// UI step of the frame. A still clicks the button, which usually cycles the same choice. The
// pointer never reaches these lists: a tap is the button's.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/EventList.h"

namespace sy {

template <class>
class TypeBuilder;

class ChoiceStepper : public Behaviour {
public:
    EventList onPrevious;
    EventList onNext;

    static void reflect(TypeBuilder<ChoiceStepper>& t);

    // Fires onNext for a direction above 0, onPrevious below it.
    void step(int direction);
};

}  // namespace sy
