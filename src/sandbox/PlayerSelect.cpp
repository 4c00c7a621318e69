/*
 * Hands walking control to a ragdoll on a tap. The manager and the walking control are looked up
 * once in onStart; calling select() directly skips the collider and click tests that onUpdate
 * makes.
 */
#include "sandbox/PlayerSelect.h"

#include "platform/core/Engine.h"
#include "platform/core/Reflect.h"
#include "platform/physics/Collider.h"
#include "sandbox/Manger.h"
#include "sandbox/MovementStick.h"
#include "sandbox/TapQuery.h"

namespace sy {

void PlayerSelect::reflect(TypeBuilder<PlayerSelect>& t) {
    t.field("click", &PlayerSelect::click);
}

void PlayerSelect::onStart() {
    manger.reset(engine().findFirst<Manger>());
    SceneObject* body = object().parent();
    movement.reset(body ? body->get<MovementStick>() : nullptr);
    if (MovementStick* m = movement.get()) {
        if (SceneObject* arrow = m->Arrow.get()) arrow->setActive(false);
        m->setEnabled(false);
    }
}

void PlayerSelect::onUpdate() {
    Collider* hit = tappedCollider();
    if (!hit || &hit->object() != &object() || click) return;
    select();
}

SceneObject* PlayerSelect::body() { return object().parent(); }

void PlayerSelect::select() {
    // This must come first: it fires ChangePlayer, whose callback disables this body's
    // MovementStick too, so enabling before the call would leave the new main player without
    // control.
    if (Manger* m = manger.get()) m->ChangeMainPlayer(body());
    if (MovementStick* m = movement.get()) {
        m->setEnabled(true);
        if (SceneObject* arrow = m->Arrow.get()) arrow->setActive(true);
    }
}

}  // namespace sy
