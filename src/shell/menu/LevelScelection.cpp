#include "shell/menu/LevelScelection.h"

#include "platform/core/Engine.h"
#include "platform/core/Reflect.h"
#include "platform/services/Analytics.h"
#include "platform/services/Settings.h"
#include "shell/StoredKeys.h"
#include "shell/menu/SceneFlow.h"

namespace sy {

void LevelScelection::reflect(TypeBuilder<LevelScelection>& t) {
    t.field("Loading", &LevelScelection::Loading);
    t.op("LoadLevel", &LevelScelection::LoadLevel);
    t.op("InfiniteModeButton", &LevelScelection::InfiniteModeButton);
}

void LevelScelection::LoadLevel(const std::string& level) {
    analytics().logEvent(level);
    // A level that is not in this build logs an error, says so on screen, and the menu stays.
    openScene(level);
}

void LevelScelection::InfiniteModeButton() {
    settings().setString(keys::LevelLoad, kInfiniteMode);
    if (Loading) Loading->setActive(true);
    object().setActive(false);
}

}  // namespace sy
