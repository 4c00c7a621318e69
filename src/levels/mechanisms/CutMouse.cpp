#include "levels/mechanisms/CutMouse.h"

#include "levels/mechanisms/MechanismRules.h"
#include "platform/core/Reflect.h"
#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/packages/Link.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"

namespace sy {

void CutMouse::reflect(TypeBuilder<CutMouse>& t) {
    t.field("cutOn", &CutMouse::cutOn).field("oldMouse", &CutMouse::oldMouse);
    t.field("currentMouse", &CutMouse::currentMouse).field("line", &CutMouse::line);
}

void CutMouse::onStart() {
    if (!line) line.reset(object().get<LineRenderer>());
    if (LineRenderer* trail = line.get()) trail->setPositionCount(2);
    else reportOnce(reported_, "CutMouse", "no line renderer for the trail; swipes cut without one");
}

Vec3 CutMouse::fingerInWorld() {
    const Vec2 p = input().pointerPosition();
    const Camera* cam = Camera::main();
    const Vec3 w = cam ? cam->screenToWorld({p.x, p.y, 0}) : Vec3{p.x, p.y, 0};
    return {w.x, w.y, 0};
}

void CutMouse::onUpdate() {
    const Input& in = input();
    if (in.pointerWentDown()) {
        cutOn = true;
        oldMouse = fingerInWorld();
    }
    if (in.pointerWentUp()) {
        cutOn = false;
    } else if (cutOn) {
        currentMouse = fingerInWorld();
        // A zero-length segment is a point query: a resting finger still cuts what it is on.
        // Triggers (a hint hand, a spike trap's or a button's sensing area) are passed through:
        // they are not in the way of the blade, only solid colliders shield a link.
        QueryOptions solidOnly;
        solidOnly.includeTriggers = false;
        if (auto hit = physics::raycast({oldMouse.x, oldMouse.y}, {currentMouse.x, currentMouse.y}, solidOnly);
            hit && hit->collider)
            cutChainAt(&hit->collider->object());
    }
    if (LineRenderer* trail = line.get()) {
        if (trail->positionCount() < 2) trail->setPositionCount(2);
        trail->setPosition(0, currentMouse);
        trail->setPosition(1, oldMouse);
    }
    oldMouse = currentMouse;
}

}  // namespace sy
