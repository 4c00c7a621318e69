/*
 * Tests a scene against both the build list and the asset folder, and puts a notice on screen
 * before requesting one that fails the test.
 */
#include "shell/menu/SceneFlow.h"

#include <filesystem>
#include <system_error>

#include "platform/core/Assets.h"
#include "platform/core/BuildList.h"
#include "platform/core/Engine.h"
#include "platform/ui/Notice.h"

namespace sy {

bool sceneAvailable(const std::string& name) {
    const Engine& e = engine();
    if (!e.buildList() || !e.buildList()->contains(name) || !e.assets()) return false;
    std::error_code ec;
    // With the error code passed, a file system error gives false instead of throwing.
    return std::filesystem::is_regular_file(e.assets()->pathOf("scenes/" + name + ".json"), ec);
}

void openScene(const std::string& name) {
    if (!sceneAvailable(name)) ui::showNotice(cannotOpenNotice(name));
    engine().loadScene(name);
}

std::string cannotOpenNotice(const std::string& name) { return name + " is not available in this build"; }

}  // namespace sy
