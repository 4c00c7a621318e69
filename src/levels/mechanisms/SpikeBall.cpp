/*
 * Sends solid contacts and trigger entries alike into touched, which puts the other object through
 * three name tests in turn. The tests do not exclude one another: an object that passes several
 * runs through each matching branch, unless the "Char" branch returns early. Each kind of setup
 * fault has its own reported flag, so logging one does not silence the others.
 */
#include "levels/mechanisms/SpikeBall.h"

#include "levels/GameManager.h"
#include "levels/LevelRules.h"
#include "levels/actors/EnemyScript.h"
#include "levels/mechanisms/MechanismRules.h"
#include "levels/weapons/TNTScript.h"
#include "platform/core/Reflect.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Contact.h"

namespace sy {

void SpikeBall::onContactBegin(const Contact& contact) {
    if (contact.object) touched(*contact.object);
}

void SpikeBall::onTriggerEnter(Collider& other) { touched(other.object()); }

void SpikeBall::touched(SceneObject& other) {
    if (nameHas(&other, "Char")) {
        // Done before the enemy is looked up, so the part comes loose even if it has no
        // grandparent or no enemy.
        blowOff(other);
        SceneObject* holder = grandparentOf(other);
        if (!holder) {
            // A part must hang under a body root under its enemy; one placed higher is a
            // setup fault, and the spike treats it as a part with no enemy.
            reportOnce(reportedPart_, "SpikeBall", "a \"Char\" part without a grandparent touched the spike");
            return;
        }
        EnemyScript* enemy = holder->get<EnemyScript>();
        if (!enemy || enemy->IsDead) return;
        markEveryEnemyOn(*holder);
    }
    if (nameHas(&other, "TNT")) {
        bool any = false;
        // Goes through the whole behaviour list instead of fetching a single script, so each
        // TNTScript on the object that is not already dying is set off.
        for (auto& b : other.behaviours())
            if (auto* tnt = dynamic_cast<TNTScript*>(b.get()); tnt && !tnt->dying()) {
                tnt->Explode = true;
                any = true;
            }
        if (!any) reportOnce(reportedTnt_, "SpikeBall", "a \"TNT\" object without TNTScript touched the spike");
    }
    if (nameHas(&other, "Allie")) {
        blowOff(other);
        if (!findGameManager()) reportOnce(reportedManager_, "SpikeBall", "an ally touched the spike in a scene without GameManager");
        // A missing manager is only reported; the hit is passed on either way.
        allyHit(SetsGameOver::Yes);
    }
}

}  // namespace sy
