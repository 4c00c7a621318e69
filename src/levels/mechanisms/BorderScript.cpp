/*
 * Sorts whatever enters the trigger by its object's name, and ends the level by writing straight
 * into the GameManager found when the area was enabled.
 */
#include "levels/mechanisms/BorderScript.h"

#include "levels/GameManager.h"
#include "levels/LevelRules.h"
#include "levels/mechanisms/MechanismRules.h"
#include "platform/core/Reflect.h"
#include "platform/physics/Collider.h"

namespace sy {

void BorderScript::reflect(TypeBuilder<BorderScript>& t) { t.field("gameManger", &BorderScript::gameManger); }

void BorderScript::onEnable() { gameManger.reset(findGameManager()); }

void BorderScript::onTriggerEnter(Collider& other) {
    SceneObject& o = other.object();
    if (nameHas(&o, "Char")) giveKillMark(enemyAbove(o));
    if (nameHas(&o, "Allie")) {
        GameManager* gm = gameManger.get();
        // Only the loss needs the manager, so enemy parts are still counted in a scene without
        // one.
        if (!gm) {
            reportOnce(reportedManager_, "BorderScript", "an ally left the level in a scene without GameManager");
            return;
        }
        // A lost level also takes away the weapons that were left.
        gm->KnifeOfLevel = 0;
        gm->BaloonOfLevel = 0;
        gm->BombOfLevel = 0;
        gm->GameOver = true;
    }
}

}  // namespace sy
