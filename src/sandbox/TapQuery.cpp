/*
 * Finds the tapped collider with one physics point query, made on the first call in a frame where
 * the pointer went down, and hands the stored result to later callers.
 */
#include "sandbox/TapQuery.h"

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"

namespace sy {

namespace {
struct Answer {
    const Engine* engine = nullptr;
    long long frame = -1;
    Ref<Collider> hit;
};
Answer last;
}  // namespace

Collider* tappedCollider() {
    if (!input().pointerWentDown()) return nullptr;
    const Engine& e = engine();
    // The engine is compared too, because another engine can reach the same frame number. Both
    // keys are noted before the query, so a miss is remembered like a hit.
    if (last.engine != &e || last.frame != e.clock().frameCount) {
        last.engine = &e;
        last.frame = e.clock().frameCount;
        last.hit.reset();
        if (const Camera* cam = Camera::main()) {
            const Vec2 p = input().pointerPosition();
            const Vec3 w = cam->screenToWorld({p.x, p.y, 0});
            last.hit.reset(physics::overlapPoint({w.x, w.y}));
        }
    }
    return last.hit.get();
}

}  // namespace sy
