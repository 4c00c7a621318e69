/*
 * Moves and spins the held ground from pointer events. A successful press hands the grab to
 * screenPoint and offset, each drag event turns those two into a new position, and MouseDown makes
 * onUpdate spin the ground until release.
 */
#include "sandbox/GroundDrag.h"

#include "platform/core/Engine.h"
#include "platform/core/Reflect.h"
#include "sandbox/DragRules.h"

namespace sy {

void GroundDrag::reflect(TypeBuilder<GroundDrag>& t) {
    t.field("screenPoint", &GroundDrag::screenPoint);
    t.field("offset", &GroundDrag::offset);
    t.field("oldMouse", &GroundDrag::oldMouse);
    t.field("mouseSpeed", &GroundDrag::mouseSpeed);
    t.field("MouseDown", &GroundDrag::MouseDown);
}

void GroundDrag::onCreate() { TransformObject.reset(&object()); }

void GroundDrag::onUpdate() {
    if (!MouseDown) return;
    Vec3 e = object().localEulerAngles();
    // Scaling by frame time keeps the turn independent of frame rate: a 0.02 s frame adds 36 *
    // 0.02 = 0.72 degrees.
    e.z += time().deltaTime * kSpinPerSecond;
    object().setLocalEulerAngles(e);
}

void GroundDrag::onPointerDown() {
    // A press that begin rejects leaves MouseDown unchanged, so it starts no spin.
    if (drag::begin(object(), oldMouse, screenPoint, offset)) MouseDown = true;
}

void GroundDrag::onPointerDrag() {
    Vec3 to;
    if (drag::follow(screenPoint, offset, to)) object().setPosition(to);
}

void GroundDrag::onPointerUp() {
    mouseSpeed = oldMouse - drag::pointer();
    MouseDown = false;
}

}  // namespace sy
