// A button: a press that starts and ends on it (through a raycast-target graphic on its object
// or below it, its label included) fires onClick in the UI step of the frame (after updates).
// A button that is not interactable ignores presses and looks dimmed; while pressed and under
// the pointer it looks pressed. The state colour multiplies every graphic of the button's tree
// (its rounded image and its label alike).
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/EventList.h"
#include "platform/core/Math.h"

namespace sy {

template <class>
class TypeBuilder;

class Button : public Behaviour {
public:
    bool interactable = true;
    EventList onClick;
    Color normalColor{1, 1, 1, 1};
    Color pressedColor{0.75f, 0.75f, 0.78f, 1};
    Color disabledColor{0.62f, 0.62f, 0.65f, 0.55f};

    static void reflect(TypeBuilder<Button>& t);

    void setInteractable(bool on) { interactable = on; }
    // Fires onClick as a click does (whatever the pointer); does nothing when not interactable.
    void click();

    // The colour for the current state.
    Color stateColor() const;
    bool pressedLook() const { return pressedLook_; }
    // Set by the UI system: the pointer went down on this button and is still over it.
    void setPressedLook(bool on) { pressedLook_ = on; }

private:
    bool pressedLook_ = false;
};

}  // namespace sy
