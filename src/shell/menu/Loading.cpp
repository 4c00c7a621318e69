/*
 * Waits a fixed delay after the panel is enabled, then asks the engine for the scene named in the
 * stored settings and keeps the request so that later updates can check it. A failure seen at once
 * and one seen on a later update take the same way back.
 */
#include "shell/menu/Loading.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Reflect.h"
#include "platform/services/Settings.h"
#include "shell/menu/MainMenu.h"
#include "platform/ui/Notice.h"
#include "shell/StoredKeys.h"
#include "shell/menu/SceneFlow.h"

namespace sy {

void Loading::reflect(TypeBuilder<Loading>& t) { t.op("LoadScene", &Loading::LoadScene); }

void Loading::onEnable() {
    invoke(&Loading::LoadScene, kDelay);
    log::info(settings().getString(keys::LevelLoad));
}

void Loading::onUpdate() {
    // A load that reaches the build list fails only at the end of the frame that asked for it.
    if (request_ && request_->state == LoadState::Failed) backToLevelSelection();
}

void Loading::LoadScene() {
    request_ = engine().loadScene(settings().getString(keys::LevelLoad));
    if (request_->state == LoadState::Failed) backToLevelSelection();
}

void Loading::backToLevelSelection() {
    if (request_) ui::showNotice(cannotOpenNotice(request_->name));
    // Cleared only after the notice has read its name; with it empty, onUpdate has no failed
    // request left to act on.
    request_.reset();
    MainMenu* menu = engine().findFirst<MainMenu>();
    if (menu && menu->LevelSelectionUi) menu->LevelSelectionUi->setActive(true);
    // When the menu or its Loading reference is missing, this component's own object is hidden
    // instead.
    SceneObject* panel = menu && menu->Loading ? menu->Loading.get() : &object();
    panel->setActive(false);
}

}  // namespace sy
