/*
 * Keeps the player at the finger and tests that same point for enemies. Each runFrame moves the
 * object first and then checks for a hit. Both steps get their point from fingerWorldPoint, so
 * without a main camera neither does anything.
 */
#include "finger/PlayerControl.h"

#include "platform/core/Engine.h"
#include "platform/core/Reflect.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"

namespace sy {
namespace {
// The point query is a circle this small around the finger: it reports every collider there,
// so the player's own can be skipped.
constexpr float kFingerRadius = 0.01f;
}  // namespace

void PlayerControl::reflect(TypeBuilder<PlayerControl>& t) {
    t.field("m_fingerEffect", &PlayerControl::m_fingerEffect);
    t.field("m_fingerPosition", &PlayerControl::m_fingerPosition);
    t.field("m_fingerOnScreen", &PlayerControl::m_fingerOnScreen);
    t.field("Play", &PlayerControl::Play);
    t.op("GameBegin", &PlayerControl::GameBegin).op("Die", &PlayerControl::Die);
}

void PlayerControl::onCreate() { claimSingleInstance(Instance, *this); }

void PlayerControl::runFrame(GameController&) {
    FingerMove();
    CheckCollision();
}

bool PlayerControl::fingerWorldPoint(Vec3& out) const {
    const Camera* camera = Camera::main();
    if (!camera) return false;
    const Vec3 world = camera->screenToWorld({pointer.x, pointer.y, 0});
    // Depth is forced to 0, so the player stays on the z = 0 plane whatever depth the camera
    // conversion gives.
    out = {world.x, world.y, 0};
    return true;
}

void PlayerControl::FingerMove() {
    Vec3 world;
    if (!fingerWorldPoint(world)) return;
    m_fingerPosition = world;
    object().setPosition(world);
}

void PlayerControl::CheckCollision() {
    Vec3 world;
    if (!fingerWorldPoint(world)) return;
    for (Collider* c : physics::overlapCircle({world.x, world.y}, kFingerRadius)) {
        const SceneObject& hit = c->object();
        if (&hit == &object() || hit.isDescendantOf(object())) continue;
        // The circle also reports colliders that only come near the finger. An enemy edge 0.005
        // units away is found, but overlapPoint rejects it. Returning after the first hit keeps
        // Die to one call per check.
        if (hit.compareTag("Enemy") && c->overlapPoint({world.x, world.y})) {
            Die();
            return;
        }
    }
}

}  // namespace sy
