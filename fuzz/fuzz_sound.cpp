// A sound description, parsed and rendered.
#include "FuzzSupport.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Reflect.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // A refusal arrives as LoadError and ends the input quietly; another exception type escapes
    // and becomes a finding.
    try {
        (void)sy::synthesiseClip(sy::fuzz::text(data, size), "sounds/fuzz.json");
    } catch (const sy::LoadError&) {
    }
    return 0;
}
