#include "levels/weapons/ArrowShoot.h"

#include "levels/GameManager.h"
#include "levels/LevelRules.h"
#include "platform/core/Engine.h"
#include "platform/core/Reflect.h"
#include "platform/physics/Collider.h"

namespace sy {

void ArrowShoot::reflect(TypeBuilder<ArrowShoot>& t) {
    t.field("Arrowprefab", &ArrowShoot::Arrowprefab).field("gameManager", &ArrowShoot::gameManager);
}

void ArrowShoot::onEnable() { gameManager.reset(findGameManager()); }

void ArrowShoot::onTriggerEnter(Collider& other) {
    playLevelSound(LevelSound::Shoot);
    SceneObject& o = other.object();
    if (fired_ || !nameHas(&o, "Arrow")) return;
    fired_ = true;
    destroy(o);
    // The count stops at 0: below it the out-of-weapons rule, which asks for exactly 0, could
    // never end the attempt.
    if (GameManager* gm = gameManager.get(); gm && gm->KnifeOfLevel > 0) gm->KnifeOfLevel -= 1;
    if (SceneObject* arrow = Arrowprefab.get()) instantiate(*arrow, object().position(), object().rotation());
    destroy(object());
}

}  // namespace sy
