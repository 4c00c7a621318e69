/*
 * Finds the ground below and makes it the floor for the object's particles.
 */
#include "ragdoll/effects/Debris.h"

#include "platform/core/SceneObject.h"
#include "platform/render/ParticleSystem.h"
#include "ragdoll/effects/BloodStain.h"

namespace sy {

void Debris::onEnable() {
    const Vec3 p = object().position();
    // With a parent, colliders anywhere under that parent are passed over too, not just this
    // object's own.
    const SceneObject* blast = object().parent() ? object().parent() : &object();
    const auto ground = groundUnder({p.x, p.y + 0.05f}, kSearchDepth, blast);
    if (!ground) return;
    if (auto* chips = object().get<ParticleSystem>()) {
        chips->landOnFloor = true;
        chips->floorY = ground->y + 0.03f;
    }
}

}  // namespace sy
