#include "platform/services/Random.h"

#include <algorithm>

namespace sy {

std::uint64_t Random::below(std::uint64_t n) {
    // Draws falling in the incomplete last block of n values are redrawn.
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % n;
    std::uint64_t draw;
    do draw = engine_();
    while (draw >= limit);
    return draw % n;
}

int Random::range(int a, int b) {
    if (a >= b) return a;
    auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(b) - a);
    return static_cast<int>(a + static_cast<std::int64_t>(below(span)));
}

float Random::value() {
    // 24 bits fill a float's mantissa; dividing by 2^24 - 1 lets both 0 and 1 come out.
    constexpr double kMax = (1u << 24) - 1;
    return static_cast<float>(static_cast<double>(engine_() >> 40) / kMax);
}

float Random::range(float a, float b) {
    double t = value();
    auto result = static_cast<float>(a + (static_cast<double>(b) - a) * t);
    // Rounding to float must not step outside the range.
    return std::clamp(result, std::min(a, b), std::max(a, b));
}

Random& random() {
    static Random engine;
    return engine;
}

}  // namespace sy
