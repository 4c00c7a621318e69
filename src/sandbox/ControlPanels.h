// The part of the sandbox control panel that the manager switches: the four panel objects and
// the body whose special power the panel fires. The sandbox's control panel behaviour derives
// from this, so the manager can hide the panels without knowing the rest of the panel.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace sy {

class ControlPanels : public Behaviour {
public:
    Ref<SceneObject> RegdollControll;  // walk and jump buttons
    Ref<SceneObject> CarControll;      // car buttons
    Ref<SceneObject> SpicalPower;      // the special-power button
    Ref<SceneObject> BarrelMove;       // the tank's barrel slider
    Ref<SceneObject> NowPlayer;        // the last body that had a special power

    // Switches all four panel objects off; a panel that is not set is skipped.
    void hideAll();
};

}  // namespace sy
