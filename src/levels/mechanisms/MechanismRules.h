// Rules the level mechanisms share on top of the weapons' ones (levels/LevelRules.h): the
// enemy two levels above a struck part, the kill mark for every enemy found there, the ally
// hit by a hazard, and a setup fault reported once per behaviour instead of once per frame.
#pragma once

#include <string_view>

namespace sy {

class SceneObject;

// The parent of the part's parent, or nullptr when the part hangs fewer than two levels deep.
SceneObject* grandparentOf(const SceneObject& part);
// Gives the kill mark to every EnemyScript on `holder`; true when one was marked now.
bool markEveryEnemyOn(SceneObject& holder);

// Writes `what` at error level the first time `once` is false, then sets it: a piece placed
// wrongly in a scene shows once in the log instead of on every frame or contact.
void reportOnce(bool& once, std::string_view who, std::string_view what);

}  // namespace sy
