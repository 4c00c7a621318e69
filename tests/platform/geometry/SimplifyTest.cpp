/*
 * Simplifies dense rings and measures the result from the outside: the dropped points must stay
 * within the tolerance of the new outline, and the number of corners must fall to a sensible
 * range. The distance helpers here are written separately from the code under test, so they can
 * judge it.
 */
#include "platform/geometry/Simplify.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/geometry/TestShapes.h"

namespace sy {
namespace {

// Clamping keeps the nearest point on the segment, so beyond an end the distance to that end
// counts. The ends must differ, or the division is by zero.
float distanceToSegment(Vec2 a, Vec2 b, Vec2 p) {
    const Vec2 ab = b - a;
    const float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
    return glm::length(p - (a + ab * t));
}

float distanceToRing(const Polygon& ring, Vec2 p) {
    float best = INFINITY;
    for (std::size_t i = 0; i < ring.size(); ++i)
        best = std::min(best, distanceToSegment(ring[i], ring[(i + 1) % ring.size()], p));
    return best;
}

TEST(Simplify, KeepsEveryDroppedPointWithinTolerance) {
    const Polygon circle = test::regular(400, 1.0f);
    for (float tolerance : {0.001f, 0.01f, 0.05f}) {
        SCOPED_TRACE(tolerance);
        const Polygon simple = simplifyRing(circle, tolerance);
        ASSERT_GE(simple.size(), 3u);
        EXPECT_LT(simple.size(), circle.size());
        // The extra 0.1 percent absorbs float rounding in the distance.
        for (const Vec2& p : circle) EXPECT_LE(distanceToRing(simple, p), tolerance * 1.001f);
        EXPECT_TRUE(isSimple(simple));
    }
    // A circle's chord error for n sides is r(1 - cos(pi/n)): 0.01 needs at least 23 sides;
    // the greedy split may use more, but not wastefully many.
    const std::size_t sides = simplifyRing(circle, 0.01f).size();
    EXPECT_GE(sides, 22u);
    EXPECT_LE(sides, 40u);
}

TEST(Simplify, KeepsSharpCornersAndDropsStraightRuns) {
    Polygon dense;
    // Each side adds its starting corner and leaves its end to the next one, so the 40 points
    // contain no duplicates and 36 of them can go.
    for (int i = 0; i < 10; ++i) dense.push_back({float(i) / 10, 0});
    for (int i = 0; i < 10; ++i) dense.push_back({1, float(i) / 10});
    for (int i = 0; i < 10; ++i) dense.push_back({1 - float(i) / 10, 1});
    for (int i = 0; i < 10; ++i) dense.push_back({0, 1 - float(i) / 10});
    const Polygon simple = simplifyRing(dense, 0.01f);
    EXPECT_EQ(simple.size(), 4u);
    EXPECT_NEAR(area(simple), 1.0f, 1e-5f);
}

TEST(Simplify, ZeroToleranceAndTinyRingsAreUnchanged) {
    const Polygon l = test::lShape();
    EXPECT_EQ(simplifyRing(l, 0), l);
    const Polygon tri{{0, 0}, {1, 0}, {0, 1}};
    // The tolerance is larger than the whole triangle, yet a ring cannot go below three corners.
    EXPECT_EQ(simplifyRing(tri, 10), tri);
}

}  // namespace
}  // namespace sy
