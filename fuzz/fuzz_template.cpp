// A template file, loaded as the game loads one that a scene places.
#include "FuzzSupport.h"
#include "app/Game.h"
#include "app/Systems.h"
#include "platform/core/Assets.h"
#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneLoader.h"

namespace {
// Members initialise in declaration order: assets is built from folder.root(), so folder must stay
// first. Destruction runs the other way, so the folder is removed last.
struct Setup {
    sy::fuzz::ScratchAssets folder{"fuzz"};
    sy::Assets assets{folder.root()};
    Setup() {
        sy::fuzz::quietLog();
        sy::registerAllTypes();
        sy::registerAssetKinds(assets);
    }
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Kept for the whole run; only template.json is rewritten, and its path goes straight to the
    // loader.
    static Setup setup;
    const auto file = setup.folder.root() / "fuzz" / "template.json";
    sy::fuzz::writeFile(file, sy::fuzz::text(data, size));
    try {
        (void)sy::loadTemplateFile(file, setup.assets);
    } catch (const sy::LoadError&) {
    }
    return 0;
}
