/*
 * Switches the hint off when it is enabled on a scene other than levelname, or once the level
 * controller reports a loss or a win.
 */
#include "levels/flow/Help.h"

#include "levels/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Reflect.h"

namespace sy {

void Help::reflect(TypeBuilder<Help>& t) { t.field("levelname", &Help::levelname); }

void Help::onEnable() {
    if (engine().activeScene().name() != levelname) object().setActive(false);
}

void Help::onUpdate() {
    // The search is repeated until a controller is found.
    if (!gameManager_) gameManager_.reset(engine().findFirst<GameManager>());
    GameManager* gm = gameManager_.get();
    if (gm && (gm->GameOver || gm->gamewin)) object().setActive(false);
}

}  // namespace sy
