// Taking control with a game pad, where a mouse or a finger taps a body: Y hands control to the
// next body that a tap could select (a walking figure or a car), in order from left to right
// across the map and round again, starting with the one nearest the middle of the view when none
// is controlled. It selects as the tap does (PlayerSelect, CarSelect), so the control panels, the
// camera and the pad's stick and buttons follow.
#pragma once

#include "platform/core/Behaviour.h"

namespace sy {

template <class>
class TypeBuilder;

class PadBodyPicker : public Behaviour {
public:
    static void reflect(TypeBuilder<PadBodyPicker>&) {}
    void onUpdate() override;

    // Hands control to the next body; false when there is none to take.
    bool pickNext();
};

}  // namespace sy
