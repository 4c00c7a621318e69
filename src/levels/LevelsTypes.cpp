/*
 * Registers the types of the puzzle levels by name, from the level controller and its screens to
 * enemies, weapons, mechanisms and the infinite mode. It is a single function without state of its
 * own.
 */
#include "levels/LevelsTypes.h"

#include "levels/GameManager.h"
#include "levels/MyScriptableObjectClass.h"
#include "levels/actors/EnemyScript.h"
#include "levels/actors/PlayerController.h"
#include "levels/flow/GameOver.h"
#include "levels/flow/Help.h"
#include "levels/flow/InGameUI.h"
#include "levels/flow/LevelComplete.h"
#include "levels/flow/SoundControl.h"
#include "levels/infinite/InfiniteDirector.h"
#include "levels/infinite/InfiniteRounds.h"
#include "levels/mechanisms/MechanismTypes.h"
#include "levels/weapons/Arrow2.h"
#include "levels/weapons/ArrowScript.h"
#include "levels/weapons/ArrowShoot.h"
#include "levels/weapons/Baloon.h"
#include "levels/weapons/Baloon2.h"
#include "levels/weapons/BombScript.h"
#include "levels/weapons/Extraarrows.h"
#include "levels/weapons/KNIFE.h"
#include "levels/weapons/MovingBaloon.h"
#include "levels/weapons/TNTScript.h"
#include "platform/core/ReflectTable.h"

namespace sy {

// A new type needs its header among the includes and a line here. The name is a separate string,
// so renaming a C++ class leaves the registered name as it was.
void registerLevelsTypes() {
    // Data tables go through registerTableType, unlike the behaviours below; GameManager's
    // levelData refers to a table of this type.
    registerTableType<MyScriptableObjectClass>("MyScriptableObjectClass");
    registerType<GameManager>("GameManager");
    registerType<InGameUI>("InGameUI");
    registerType<SoundControl>("SoundControl");
    registerType<LevelComplete>("LevelComplete");
    registerType<GameOver>("GameOver");
    registerType<Help>("Help");
    registerType<EnemyScript>("EnemyScript");
    registerType<PlayerController>("PlayerController");
    registerType<KNIFE>("KNIFE");
    registerType<Baloon>("Baloon");
    registerType<Baloon2>("Baloon2");
    registerType<MovingBaloon>("MovingBaloon");
    registerType<BombScript>("BombScript");
    registerType<TNTScript>("TNTScript");
    registerType<ArrowScript>("ArrowScript");
    registerType<Arrow2>("Arrow2");
    registerType<ArrowShoot>("ArrowShoot");
    registerType<Extraarrows>("Extraarrows");
    // The mechanisms register through their own function, so a new one is not added to this list.
    registerMechanismTypes();
    registerTableType<InfiniteRounds>("InfiniteRounds");
    registerType<InfiniteDirector>("InfiniteDirector");
}

}  // namespace sy
