/*
 * Gives the level mechanisms shared helpers for finding a struck part's enemy, marking it as
 * killed and logging setup faults.
 */
#include "levels/mechanisms/MechanismRules.h"

#include <string>

#include "levels/LevelRules.h"
#include "levels/actors/EnemyScript.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

namespace sy {

SceneObject* grandparentOf(const SceneObject& part) {
    SceneObject* body = part.parent();
    return body ? body->parent() : nullptr;
}

bool markEveryEnemyOn(SceneObject& holder) {
    bool marked = false;
    // giveKillMark stands before the || on purpose: the other way round, the first success would
    // skip the call for the remaining enemies. Enemies already dying are passed over.
    for (auto& b : holder.behaviours())
        if (auto* e = dynamic_cast<EnemyScript*>(b.get()); e && !e->dying()) marked = giveKillMark(e) || marked;
    return marked;
}

void reportOnce(bool& once, std::string_view who, std::string_view what) {
    if (once) return;
    // The flag belongs to the caller, so each behaviour that keeps its own reports separately.
    once = true;
    log::error(std::string(who), ": ", std::string(what), " (", engine().activeScene().name(), ")");
}

}  // namespace sy
