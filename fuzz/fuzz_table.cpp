// A data table (tables/<id>.json), read into its registered record type.
#include "FuzzSupport.h"
#include "app/Game.h"
#include "app/Systems.h"
#include "platform/core/Assets.h"
#include "platform/core/DataTable.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static sy::fuzz::ScratchAssets folder("tables");
    // Runs on the first input only, so the record types are registered once per process.
    static const bool setup = (sy::fuzz::quietLog(), sy::registerAllTypes(), true);
    (void)setup;
    sy::fuzz::writeFile(folder.root() / "tables" / "fuzz.json", sy::fuzz::text(data, size));
    // Created after the write and per input, so "fuzz" is read from the new file, not from an
    // earlier input's cache.
    sy::Assets assets(folder.root());
    sy::registerAssetKinds(assets);
    std::string error;
    (void)assets.getRaw("table", "fuzz", error);
    return 0;
}
