// A body's special power, fired by the control panel's special-power button in up to four ways
// at once: switch the power object on, clone it at the world origin, play an attack animation
// on this object, and call the wired event list. PowerReloadTime paces the button's reload.
#pragma once

#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/EventList.h"
#include "platform/core/Ref.h"

namespace sy {

template <class>
class TypeBuilder;

class SpecialPower : public Behaviour {
public:
    bool IsInstantiate = false;
    bool IsAnimate = false;
    bool IsOn = false;
    bool IsEvent = false;
    Ref<SceneObject> Power;  // a child to switch on, or a template to clone
    std::string AttackAnimtion;
    EventList powerEvent;
    float PowerReloadTime = 5;  // seconds, read by the control panel

    static void reflect(TypeBuilder<SpecialPower>& t);

    void Fire();
};

}  // namespace sy
