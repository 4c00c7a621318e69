/*
 * Binds each finger-mode behaviour class to a name in the type registry. The string is separate
 * from the C++ class, so renaming a class leaves its registered name as it was until the string is
 * changed too.
 */
#include "finger/FingerTypes.h"

#include "finger/DeathLevel.h"
#include "finger/Enemy1.h"
#include "finger/EventScript.h"
#include "finger/GameController.h"
#include "finger/PlayerControl.h"
#include "finger/PlayerFall.h"
#include "finger/RunDown.h"
#include "finger/StarScript.h"
#include "finger/UIManager.h"
#include "platform/core/Reflect.h"

namespace sy {

void registerFingerTypes() {
    registerType<GameController>("GameController");
    registerType<PlayerControl>("PlayerControl");
    registerType<PlayerFall>("PlayerFall");
    registerType<RunDown>("RunDown");
    registerType<Enemy1>("Enemy1");
    registerType<StarScript>("StarScript");
    registerType<UIManager>("UIManager");
    registerType<EventScript>("EventScript");
    registerType<DeathLevel>("DeathLevel");
}

}  // namespace sy
