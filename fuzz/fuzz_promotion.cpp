// The cross-promotion file (data/promotion.json) with the sprites it names.
#include "FuzzSupport.h"
#include "app/Systems.h"
#include "platform/core/Assets.h"
#include "platform/services/promo/Promotion.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static sy::fuzz::ScratchAssets folder("data");
    static const bool quiet = (sy::fuzz::quietLog(), true);
    (void)quiet;
    // The folder leaves promotion.json unlinked, so this write makes a real file instead of
    // following a link into the shipped assets.
    sy::fuzz::writeFile(folder.root() / "data" / "promotion.json", sy::fuzz::text(data, size));
    // Built per input, so nothing cached carries over.
    sy::Assets assets(folder.root());
    sy::registerAssetKinds(assets);
    sy::Promotion promotion;
    (void)promotion.load(assets);
    return 0;
}
