// An animation clip, loaded as an Animator's clip is.
#include "FuzzSupport.h"
#include "app/Systems.h"
#include "platform/core/Assets.h"
#include "platform/render/animation/AnimationClip.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static sy::fuzz::ScratchAssets folder("animations");
    static const bool quiet = (sy::fuzz::quietLog(), true);
    (void)quiet;
    sy::fuzz::writeFile(folder.root() / "animations" / "fuzz.json", sy::fuzz::text(data, size));
    sy::Assets assets(folder.root());  // fresh, so nothing is cached from the last input
    std::string error;
    (void)sy::loadAnimationClip(assets, "fuzz", error);
    return 0;
}
