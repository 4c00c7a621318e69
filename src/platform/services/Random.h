// The game's one source of random numbers. A seeded engine gives the same sequence on every
// platform and compiler, which replays rely on: the engine is std::mt19937_64 (its output is
// fixed by the C++ standard), and the mapping to ranges is our own because the standard
// distributions differ between library implementations.
#pragma once

#include <cstdint>
#include <random>

namespace sy {

class Random {
public:
    // Seeded with a fixed value until the app (or a test) calls seed().
    Random() { seed(kDefaultSeed); }

    void seed(std::uint64_t value) { engine_.seed(value); }

    // A whole number from a up to b - 1, each equally likely; a when a >= b.
    int range(int a, int b);
    // A real number between a and b, both ends included (also when a > b).
    float range(float a, float b);
    // A real number in [0, 1], both ends included.
    float value();

    static constexpr std::uint64_t kDefaultSeed = 5489;

private:
    // A uniform whole number in [0, n), without modulo bias. n > 0.
    std::uint64_t below(std::uint64_t n);

    std::mt19937_64 engine_;
};

// The process-wide engine that game code draws from.
Random& random();

}  // namespace sy
