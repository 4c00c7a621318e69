/*
 * Converts between pointer and world positions for a drag while keeping no state of its own:
 * begin() writes the grab into the caller's variables, and follow() needs the same screenPoint and
 * offset back.
 */
#include "sandbox/DragRules.h"

#include <vector>

#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/Camera.h"

namespace sy::drag {

Vec3 pointer() {
    const Vec2 p = input().pointerPosition();
    return {p.x, p.y, 0};
}

bool begin(const SceneObject& moved, Vec3& oldMouse, Vec3& screenPoint, Vec3& offset) {
    const Camera* cam = Camera::main();
    if (!cam) return false;
    oldMouse = pointer();
    screenPoint = cam->worldToScreen(moved.position());
    const Vec3 touched = cam->screenToWorld({oldMouse.x, oldMouse.y, screenPoint.z});
    // An object at x = 4 touched at x = 3 gives an offset of 1; when the pointer later maps to x =
    // 7, follow() yields 8.
    offset = moved.position() - touched;
    return true;
}

bool follow(const Vec3& screenPoint, const Vec3& offset, Vec3& out) {
    const Camera* cam = Camera::main();
    if (!cam) return false;
    const Vec3 p = pointer();
    out = cam->screenToWorld({p.x, p.y, screenPoint.z}) + offset;
    return true;
}

void stopBodies(SceneObject& root) {
    std::vector<RigidBody*> bodies;
    root.getAllInChildren(bodies);
    for (RigidBody* b : bodies) {
        if (b->bodyType() != BodyType::Dynamic) continue;
        b->setVelocity({0, 0});
        b->setAngularVelocity(0);
    }
}

}  // namespace sy::drag
