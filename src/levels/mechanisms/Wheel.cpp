/*
 * Narrows a solid contact down by name, grandparent and living enemy, and leaves the part and its
 * holder alone until those checks have passed.
 */
#include "levels/mechanisms/Wheel.h"

#include "levels/LevelRules.h"
#include "levels/actors/EnemyScript.h"
#include "levels/mechanisms/MechanismRules.h"
#include "platform/core/Reflect.h"
#include "platform/physics/Contact.h"

namespace sy {

void Wheel::onContactBegin(const Contact& contact) {
    SceneObject* other = contact.object;
    if (!nameHas(other, "Char")) return;
    SceneObject* holder = grandparentOf(*other);
    if (!holder) {
        reportOnce(reportedPart_, "Wheel", "a \"Char\" part without a grandparent touched the wheel");
        return;
    }
    EnemyScript* enemy = holder->get<EnemyScript>();
    if (!enemy || enemy->IsDead) return;
    // Comes after the dead check, whereas SpikeBall tears the part off before it looks for an
    // enemy.
    blowOff(*other);
    markEveryEnemyOn(*holder);
}

}  // namespace sy
