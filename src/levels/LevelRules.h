// Rules every weapon and hazard of a puzzle level shares: finding the level's controller and
// sound holder, the ally hit, the kill mark, releasing a frozen body and blowing a part off.
// Names are tested as case-sensitive fragments of the other collider's object name.
#pragma once

#include <string>
#include <string_view>

#include "platform/core/SceneObject.h"

namespace sy {

class GameManager;
class EnemyScript;
class SoundControl;

inline bool nameHas(const SceneObject* object, std::string_view fragment) {
    return object && object->name().find(fragment) != std::string::npos;
}

// The scene's one level controller, or nullptr (a setup error the caller reports once).
GameManager* findGameManager();
// The scene's sound holder, or nullptr.
SoundControl* findSoundControl();
// Plays one of the sound holder's sources: a pointer-to-member of SoundControl.
enum class LevelSound { Fruit, RagdollHit, Shoot, ObjectHit, Explosion };
void playLevelSound(LevelSound sound);

// Touching an ally: the weapon budget goes to 0, and GameOver is set unless told otherwise
// (a TNT blast leaves it alone).
enum class SetsGameOver { Yes, No };
void allyHit(SetsGameOver setsGameOver = SetsGameOver::Yes);

// The enemy of a struck body part: the EnemyScript on the part's grandparent (part under the
// body root under the enemy), or nullptr.
EnemyScript* enemyOfPart(const SceneObject& part);
// The first EnemyScript going up from the object, itself included.
EnemyScript* enemyAbove(const SceneObject& object);
// Gives the kill mark unless the enemy is already dead; true when it was given now.
bool giveKillMark(EnemyScript* enemy);
// Releases the frozen body that the part's parent carries (its PlayerHandler), if any.
void releaseBodyOf(const SceneObject& part);
// Switches off every hinge joint on the object, so the part comes off its body.
void blowOff(SceneObject& part);

}  // namespace sy

