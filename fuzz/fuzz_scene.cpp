// A scene file, loaded as the game loads a scene of the build list: every behaviour type
// registered, templates, sprites, sounds, animations and tables from the shipped assets.
#include "FuzzSupport.h"
#include "app/Game.h"
#include "app/Systems.h"
#include "platform/core/Assets.h"
#include "platform/core/Scene.h"

namespace {
struct Setup {
    sy::fuzz::ScratchAssets folder{"scenes"};
    sy::Assets assets{folder.root()};
    Setup() {
        sy::fuzz::quietLog();
        sy::registerAllTypes();
        sy::registerAssetKinds(assets);
    }
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Setup setup;
    sy::fuzz::writeFile(setup.folder.root() / "scenes" / "Fuzz.json", sy::fuzz::text(data, size));
    std::string error;
    (void)setup.assets.buildScene("Fuzz", 1, error);
    return 0;
}
