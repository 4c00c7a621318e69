/*
 * Pins down the random numbers the game draws: the exact sequence for a seed, the bounds of the
 * whole and real ranges, and how evenly values fall. Whole ranges leave out the upper bound while
 * real ranges may reach both ends, so the two overloads of range need separate tests.
 */
#include "platform/services/Random.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <vector>

namespace sy {
namespace {

TEST(Random, ASeedGivesTheSameSequenceOnEveryPlatform) {
    // Worked out apart from this code (a separate mt19937_64 and the same range mapping);
    // a change here breaks every recorded replay.
    Random r;
    r.seed(42);
    std::vector<int> ints;
    for (int i = 0; i < 8; ++i) ints.push_back(r.range(0, 100));
    std::vector<float> reals;
    for (int i = 0; i < 3; ++i) reals.push_back(r.range(-1.0f, 1.0f));
    EXPECT_EQ(ints, (std::vector<int>{6, 24, 50, 62, 81, 28, 36, 44}));
    EXPECT_EQ(reals, (std::vector<float>{-0.452251852f, -0.219458282f, -0.975234509f}));

    // A second object with the same seed starts the sequence afresh, so the draws made from the
    // first have no effect on it.
    Random again;
    again.seed(42);
    EXPECT_EQ(again.range(0, 100), ints[0]);
}

TEST(Random, WholeRangeExcludesTheUpperBound) {
    Random r;
    struct Case {
        int a, b;
    };
    // INT_MIN to INT_MAX spans more than an int can hold, so the width cannot be computed in int.
    // The last case leaves just two possible values.
    for (Case c : {Case{-3, 3}, Case{0, 1}, Case{INT_MIN, INT_MAX}, Case{INT_MAX - 2, INT_MAX}}) {
        for (int i = 0; i < 2000; ++i) {
            int v = r.range(c.a, c.b);
            ASSERT_GE(v, c.a);
            ASSERT_LT(v, c.b);
        }
    }
    // An empty or reversed whole range returns its first argument.
    EXPECT_EQ(r.range(5, 5), 5);
    EXPECT_EQ(r.range(9, 2), 9);
}

TEST(Random, WholeRangeHitsEveryValueEvenly) {
    Random r;
    std::array<int, 10> counts{};
    const int draws = 100000;
    for (int i = 0; i < draws; ++i) ++counts[r.range(0, 10)];
    // Each value is expected 10000 times, give or take 1000. The standard deviation is about 95,
    // so chance alone will not fail this.
    for (int c : counts) EXPECT_NEAR(c, draws / 10, draws / 100);
}

TEST(Random, RealRangeIncludesBothEndsAndAcceptsReversedBounds) {
    Random r;
    for (int i = 0; i < 20000; ++i) {
        float v = r.value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        float w = r.range(2.0f, -3.0f);
        ASSERT_GE(w, -3.0f);
        ASSERT_LE(w, 2.0f);
        // Neither bound is exact in binary, so rounding while scaling could step just past one of
        // them.
        float x = r.range(0.1f, 0.3f);
        ASSERT_GE(x, 0.1f);
        ASSERT_LE(x, 0.3f);
    }
    EXPECT_EQ(r.range(4.0f, 4.0f), 4.0f);
    double sum = 0;
    for (int i = 0; i < 20000; ++i) sum += r.value();
    EXPECT_NEAR(sum / 20000, 0.5, 0.01);
}

TEST(Random, ProcessWideEngineCanBeReseeded) {
    random().seed(7);
    int first = random().range(0, 1000000);
    random().seed(7);
    EXPECT_EQ(random().range(0, 1000000), first);
}

}  // namespace
}  // namespace sy
