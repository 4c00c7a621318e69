/*
 * Turns an explosive from a solid object into a short blast and schedules its removal; parts
 * passed as null are skipped.
 */
#include "levels/weapons/Explosion.h"

#include "levels/LevelRules.h"
#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PointEffector.h"
#include "platform/render/SpriteRenderer.h"

namespace sy {

void runExplosionStep(Behaviour& explosive, const ExplosionParts& parts, bool& firstRun) {
    if (parts.solid) parts.solid->setEnabled(false);
    if (parts.blastArea) parts.blastArea->setEnabled(true);
    if (parts.effector) parts.effector->setEnabled(true);
    // The flag is false on the first call and true on later ones, which end here.
    if (firstRun) return;
    firstRun = true;
    SceneObject& self = explosive.object();
    // The clone gets no parent here, so removing the explosive does not take it along.
    if (parts.effect) instantiate(*parts.effect, self.position(), Quat{1, 0, 0, 0});
    if (SpriteRenderer* picture = self.get<SpriteRenderer>()) picture->setEnabled(false);
    if (parts.detection) parts.detection->setEnabled(true);
    playLevelSound(LevelSound::Explosion);
    destroy(self, kExplosionLifetime);
}

}  // namespace sy
