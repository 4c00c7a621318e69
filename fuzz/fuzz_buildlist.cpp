// The build list (data/build.json).
#include "FuzzSupport.h"
#include "platform/core/BuildList.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static sy::fuzz::ScratchAssets folder("data");
    // Not named build.json, because in this folder that name is a link to the shipped file and
    // writing through it would overwrite the asset.
    const auto file = folder.root() / "data" / "fuzz-build.json";
    sy::fuzz::writeFile(file, sy::fuzz::text(data, size));
    sy::BuildList list;
    std::string error;
    if (list.load(file.string(), error)) (void)list.indexOf(list.nameAt(list.size() - 1));
    return 0;
}
