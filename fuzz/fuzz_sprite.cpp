// A sprite description, parsed and drawn.
#include "FuzzSupport.h"
#include "platform/render/Sprite.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The comma expression runs quietLog() once, when the static is initialised on the first
    // input; later inputs skip it.
    static const bool quiet = (sy::fuzz::quietLog(), true);
    (void)quiet;
    std::string error;
    (void)sy::spriteFromJson("fuzz", sy::fuzz::text(data, size), std::filesystem::path(STICKYARD_SOURCE_ASSETS) / "sprites" / "fuzz.json", error);
    return 0;
}
