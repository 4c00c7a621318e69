// Pointer hooks on colliders: the collider under the pointer when it goes down gets
// onPointerDown; the same collider gets onPointerDrag on every later frame the pointer is held
// (not on the frame it went down) and onPointerUp when it is released, wherever the pointer is
// then. Hooks go to the active, enabled behaviours of the collider's object.
#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsInternal.h"

namespace sy {
namespace {

void send(Collider& c, uint32_t hookBit, void (Behaviour::*fn)()) {
    SceneObject& o = c.object();
    const Ref<SceneObject> alive(&o);
    if (!alive || !o.activeInHierarchy()) return;
    const size_t n = o.behaviours().size();
    for (size_t i = 0; i < n; ++i) {
        if (!alive.get() || !o.activeInHierarchy() || i >= o.behaviours().size()) return;
        Behaviour* b = o.behaviours()[i].get();
        if (b->hasHook(hookBit) && b->isActiveAndEnabled()) (b->*fn)();
    }
}

}  // namespace

void PhysicsWorld::onInput(Engine&) {
    const Input& in = input();
    PhysicsWorldImpl& w = *impl_;
    if (in.pointerWentDown()) {
        Collider* hit = nullptr;
        if (screenToWorld)
            if (const std::optional<Vec2> p = screenToWorld(in.pointerPosition()); p && sane(*p)) {
                w.sync();
                hit = w.pick(*p, {});
            }
        w.pressed.reset(hit);
        if (hit) send(*hit, hook::PointerDown, &Behaviour::onPointerDown);
        return;
    }
    Collider* pressed = w.pressed.get();
    if (!pressed) return;
    if (!in.pointerHeld()) {
        w.pressed.reset();
        send(*pressed, hook::PointerUp, &Behaviour::onPointerUp);
    } else {
        send(*pressed, hook::PointerDrag, &Behaviour::onPointerDrag);
    }
}

}  // namespace sy
