// The JSON reader every loader goes through, on any bytes: with the caps every asset gets, and
// with tight caps (chosen by the first byte) so that each cap's refusal is reached often.
#include "FuzzSupport.h"
#include "platform/core/Json.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace sy;
    JsonLimits limits;
    if (size > 0 && data[0] < 64) {
        limits.maxDepth = 1 + data[0] % 8;
        limits.maxArrayLength = 1 + data[0] % 5;
        limits.maxMembers = 1 + data[0] % 3;
        limits.maxValues = 1 + data[0] % 17;
    }
    try {
        const Json j = parseJsonText(fuzz::text(data, size), "fuzz.json", limits);
        (void)j.dump();  // what the reader accepts must be writable again (valid UTF-8, finite)
    } catch (const LoadError&) {
    }
    return 0;
}
