/*
 * Watches for a key and writes the frame to a numbered file, keeping one live utility per place of
 * origin. onStart compares the object's scene and path with a list shared by all utilities, then
 * either destroys the object or joins the list. capture, called on the key press or by its
 * reflected name, takes the file number from the settings and then advances it.
 */
#include "shell/display/takeScreenShot.h"

#include <algorithm>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Reflect.h"
#include "platform/input/Input.h"
#include "platform/render/RenderSystem.h"
#include "platform/services/AppServices.h"
#include "platform/services/Settings.h"
#include "shell/StoredKeys.h"

namespace sy {
namespace {
// Every live utility, to tell a reloaded scene's copy from a utility placed elsewhere.
std::vector<Ref<takeScreenShot>>& liveUtilities() {
    static std::vector<Ref<takeScreenShot>> list;
    return list;
}
}  // namespace

void takeScreenShot::reflect(TypeBuilder<takeScreenShot>& t) {
    t.field("key", &takeScreenShot::key).field("resolution", &takeScreenShot::resolution);
    t.op("capture", &takeScreenShot::capture);
}

void takeScreenShot::onStart() {
    const Scene* scene = object().scene();
    // Recorded before keepAcrossLoads, while the object is still where its scene placed it.
    origin_ = (scene ? scene->name() : std::string()) + ":" + object().path();
    auto& live = liveUtilities();
    // Refs to destroyed utilities read empty and must go first, since the loop below dereferences
    // the entries.
    std::erase_if(live, [](const Ref<takeScreenShot>& r) { return !r; });
    for (auto& other : live)
        if (other->origin_ == origin_) {
            destroy(object());
            return;
        }
    // Added only after the search, or this utility would match its own origin and destroy itself.
    live.emplace_back(this);
    engine().keepAcrossLoads(object());
}

void takeScreenShot::onUpdate() {
    const Key k = keyFromName(key);
    if (k != Key::Unknown && input().keyWentDown(k)) capture();
}

std::string takeScreenShot::fileName(const std::string& productName, int width, int height, int number) {
    // Product name Demo at 1920 by 1080 with number 0 gives Demo_ScreenShot-1920X1080-0.png.
    return sanitizeFileName(productName) + "_ScreenShot-" + std::to_string(width) + "X" + std::to_string(height) +
           "-" + std::to_string(number) + ".png";
}

void takeScreenShot::capture() {
    const AppServices& app = appServices();
    resolution = std::to_string(app.screenWidth()) + "X" + std::to_string(app.screenHeight());
    const int number = settings().getInt(keys::Number, 0);
    const std::string name = fileName(AppServices::productName(), app.screenWidth(), app.screenHeight(), number);
    if (app.capturesFolder().empty())
        log::error("screenshot ", name, " not taken: there is no data folder to put it in");
    else
        captureScreenshot(app.capturesFolder() / name);
    // A capture that fails still uses up its number, so names never repeat within a run.
    settings().addInt(keys::Number, 1);
}

}  // namespace sy
