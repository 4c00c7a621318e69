// Pointer hooks on colliders: the collider under the pointer when it goes down gets
// onPointerDown; the same collider gets onPointerDrag on every later frame the pointer is held
// (not on the frame it went down) and onPointerUp when it is released, wherever the pointer is
// then. Hooks go to the active, enabled behaviours of the collider's object and, if different,
// of its rigid body's object (as contacts do), so a behaviour on a body hears taps on any of its
// colliders.
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsInternal.h"

namespace sy {
namespace {

void sendTo(SceneObject& o, uint32_t hookBit, void (Behaviour::*fn)()) {
    const Ref<SceneObject> alive(&o);
    if (!alive || !o.activeInHierarchy()) return;
    const size_t n = o.behaviours().size();
    for (size_t i = 0; i < n; ++i) {
        if (!alive.get() || !o.activeInHierarchy() || i >= o.behaviours().size()) return;
        Behaviour* b = o.behaviours()[i].get();
        if (b->hasHook(hookBit) && b->isActiveAndEnabled()) (b->*fn)();
    }
}

void send(Collider& c, uint32_t hookBit, void (Behaviour::*fn)()) {
    const Ref<Collider> alive(&c);
    SceneObject* body = c.attachedRigidbody() ? &c.attachedRigidbody()->object() : nullptr;
    const Ref<SceneObject> bodyAlive(body);
    sendTo(c.object(), hookBit, fn);
    if (body && body != &c.object() && alive && bodyAlive) sendTo(*body, hookBit, fn);
}

}  // namespace

void PhysicsWorld::onInput(Engine& engine) {
    // Under a full-screen advert hooks stand still; a press there is not a tap on the game.
    if (engine.suspended()) return;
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
