// A hold area of the UI: event lists for the three moments of a press, for buttons that act
// while held (hold to walk, hold to drive) and for hold checks.
//
//   onDown   a press lands on it: it is the first trigger, button or slider on or above the
//            topmost raycast-target graphic under the pointer (a press taken by an element
//            drawn above it never reaches it).
//   onUp     that press is released while the pointer is still over it.
//   onExit   the pointer leaves it while held (or is released elsewhere). Exit ends the hold:
//            that press gets no onUp, even if the pointer comes back.
//
// The lists fire in the UI step of the frame (after updates), in the order the moments happened;
// a press and release within one frame fires onDown then onUp. A trigger that is switched off,
// destroyed or made not interactable while held is let go silently: no onUp and no onExit, as
// for every other behaviour of an object that is off (a hidden panel's handlers do not run).
// Each pointer presses on its own: two fingers on one trigger each get their own moments. It may
// share an object with a Button: the press then arms both.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/EventList.h"

namespace sy {

template <class>
class TypeBuilder;

class EventTrigger : public Behaviour {
public:
    bool interactable = true;
    EventList onDown;
    EventList onUp;
    EventList onExit;

    static void reflect(TypeBuilder<EventTrigger>& t);

    // Whether a press that landed on it (of any pointer) is still holding it (set by the UI system).
    bool held() const { return held_; }
    void setHeld(bool on) { held_ = on; }
    // Whether a press may land on it or keep holding it now.
    bool takesPresses() const { return interactable && !dying() && isActiveAndEnabled(); }

private:
    bool held_ = false;
};

}  // namespace sy
