/*
 * Forwards pointer events to the shared drag rules: touch-down records the grab in screenPoint and
 * offset, and each drag step reads them back to place the object.
 */
#include "sandbox/Drag.h"

#include "platform/core/Reflect.h"
#include "platform/physics/RigidBody.h"
#include "sandbox/DragRules.h"

namespace sy {

void Drag::reflect(TypeBuilder<Drag>& t) {
    t.field("screenPoint", &Drag::screenPoint);
    t.field("offset", &Drag::offset);
    t.field("oldMouse", &Drag::oldMouse);
    t.field("mouseSpeed", &Drag::mouseSpeed);
    t.field("speed", &Drag::speed);
    t.field("Force", &Drag::Force);
}

void Drag::onStart() { rigidbody2.reset(object().get<RigidBody>()); }

void Drag::onPointerDown() { drag::begin(object(), oldMouse, screenPoint, offset); }

void Drag::onPointerDrag() {
    Vec3 to;
    // Without a main camera `to` is never filled, so the object stays put.
    if (!drag::follow(screenPoint, offset, to)) return;
    to.z = 0;
    object().setPosition(to);
    drag::stopBodies(object());
}

}  // namespace sy
