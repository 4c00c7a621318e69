// A replay file, as --replay reads it.
#include "FuzzSupport.h"
#include "app/Replay.h"
#include "platform/core/Reflect.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        const sy::Replay r = sy::Replay::fromText(sy::fuzz::text(data, size), "fuzz.json");
        (void)r.toText();  // what was read can be written back
    } catch (const sy::LoadError&) {
    }
    return 0;
}
