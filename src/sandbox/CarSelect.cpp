/*
 * Starts a car with its drive control and arrow off, and hands it control when it is tapped.
 * onStart caches the manager and the drive control found on the same object; select() uses both
 * and skips whichever is absent.
 */
#include "sandbox/CarSelect.h"

#include "platform/core/Engine.h"
#include "platform/core/Reflect.h"
#include "platform/physics/Collider.h"
#include "sandbox/Manger.h"
#include "sandbox/carController.h"
#include "sandbox/TapQuery.h"

namespace sy {

void CarSelect::reflect(TypeBuilder<CarSelect>& t) {
    t.field("click", &CarSelect::click);
}

void CarSelect::onStart() {
    manger.reset(engine().findFirst<Manger>());
    SceneObject* body = &object();
    movement.reset(body ? body->get<carController>() : nullptr);
    if (carController* m = movement.get()) {
        if (SceneObject* arrow = m->Arrow.get()) arrow->setActive(false);
        m->setEnabled(false);
    }
}

void CarSelect::onUpdate() {
    Collider* hit = tappedCollider();
    // The tapped collider must sit on this very object, not on a child. A set click blocks taps
    // only; a direct call to select() ignores it.
    if (!hit || &hit->object() != &object() || click) return;
    select();
}

SceneObject* CarSelect::body() { return &object(); }

void CarSelect::select() {
    if (Manger* m = manger.get()) m->ChangeMainPlayer(body());
    if (carController* m = movement.get()) {
        m->setEnabled(true);
        if (SceneObject* arrow = m->Arrow.get()) arrow->setActive(true);
    }
}

}  // namespace sy
