/*
 * Switches off the panels that are set, leaving the NowPlayer body alone.
 */
#include "sandbox/ControlPanels.h"

#include "platform/core/SceneObject.h"

namespace sy {

void ControlPanels::hideAll() {
    for (Ref<SceneObject>* panel : {&RegdollControll, &CarControll, &SpicalPower, &BarrelMove})
        if (SceneObject* o = panel->get()) o->setActive(false);
}

}  // namespace sy
