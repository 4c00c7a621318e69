/*
 * Splits polygons into convex pieces and checks the pieces against the ring they came from.
 * Well-formed rings go through a shared tiling check that combines per-piece rules, a total area
 * and point sampling, since area alone would miss a gap that is balanced by an overlap. Other
 * tests bound the number of pieces, so that plain triangulation would not pass, and feed in
 * broken, untidy or self-crossing rings.
 */
#include "platform/geometry/ConvexDecompose.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/geometry/TestShapes.h"

namespace sy {
namespace {

using test::totalArea;

// Pieces must tile the polygon: convex, within the cap, safe for the physics engine, adding up
// to its area, and (checked on a grid of points) covering each inside point exactly once.
void expectTiling(const Polygon& ring, const std::vector<Polygon>& pieces, int maxVertices) {
    // A fatal failure here leaves only this helper; the calling test goes on with its next case.
    ASSERT_FALSE(pieces.empty());
    for (const Polygon& p : pieces) {
        EXPECT_TRUE(isConvex(p));
        EXPECT_LE(int(p.size()), maxVertices);
        EXPECT_GT(signedArea(p), 0);
        EXPECT_TRUE(isBox2DSafeConvex(p));
    }
    // The tolerance is relative, so a ring of radius 0.1 is held to the same precision as one of
    // radius 2.
    EXPECT_NEAR(totalArea(pieces), area(ring), 1e-4f * area(ring));

    Vec2 lo = ring[0], hi = ring[0];
    for (const Vec2& v : ring) {
        lo = glm::min(lo, v);
        hi = glm::max(hi, v);
    }
    for (int i = 0; i < 37; ++i) {
        for (int j = 0; j < 37; ++j) {
            // The uneven offsets keep samples away from round coordinates, where corners and edges
            // tend to lie. On a square from 0 to 2 the first x is 2 * 0.31 / 37, about 0.017.
            const Vec2 p = lo + (hi - lo) * Vec2((float(i) + 0.31f) / 37, (float(j) + 0.47f) / 37);
            int covering = 0;
            for (const Polygon& piece : pieces) covering += containsPoint(piece, p);
            // Inside the ring, 0 means a gap and 2 an overlap; outside it, any count above 0 means
            // a piece sticks out.
            EXPECT_EQ(covering, containsPoint(ring, p) ? 1 : 0) << p.x << ", " << p.y;
        }
    }
}

TEST(ConvexDecompose, TilesConcaveAndConvexPolygons) {
    const std::pair<const char*, Polygon> cases[] = {
        {"square", test::square(2)},
        {"L shape", test::lShape()},
        {"star", test::star(5, 1.0f, 0.4f)},
        {"many-pointed star", test::star(12, 2.0f, 1.2f)},
        {"comb", test::comb(5)},
        {"clockwise comb", test::reversed(test::comb(4))},
        {"clockwise L", test::reversed(test::lShape())},
        {"40-gon", test::regular(40, 1.0f)},
        {"small sprite part", test::regular(12, 0.1f)},
    };
    for (const auto& [name, ring] : cases) {
        // A cap of 3 leaves no room for merging, so the bare triangulation is tested too.
        for (int cap : {8, 4, 3}) {
            SCOPED_TRACE(std::string(name) + ", cap " + std::to_string(cap));
            expectTiling(ring, decomposeConvex(ring, cap), cap);
        }
    }
}

TEST(ConvexDecompose, MergesTrianglesIntoFewPieces) {
    EXPECT_EQ(decomposeConvex(test::square()).size(), 1u);
    // The L has one inward corner, so one piece cannot be convex and two are the least possible.
    EXPECT_EQ(decomposeConvex(test::lShape()).size(), 2u);
    EXPECT_EQ(decomposeConvex(test::regular(8, 1)).size(), 1u);
    // A convex 40-gon needs at least ceil(38 / 6) pieces of 8 corners; merging gets close.
    EXPECT_LE(decomposeConvex(test::regular(40, 1)).size(), 9u);
    // Each tip of a star is its own piece around a shared core.
    EXPECT_LE(decomposeConvex(test::star(5, 1.0f, 0.4f)).size(), 6u);
}

TEST(ConvexDecompose, HostileInputGivesNothingOrSafePieces) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* name;
        Polygon ring;
    };
    const Case empty[] = {
        {"no points", {}},
        {"two points", {{0, 0}, {1, 1}}},
        {"NaN", {{0, 0}, {1, 0}, {nan, 1}}},
        {"infinity", {{0, 0}, {inf, 0}, {1, 1}}},
        {"tiny area", {{0, 0}, {0.001f, 0}, {0.001f, 0.001f}, {0, 0.001f}}},
        {"sliver triangle", {{0, 0}, {1, 0}, {0.5f, 0.001f}}},
        {"all on a line", {{0, 0}, {1, 0}, {2, 0}, {3, 0}}},
        {"one point repeated", {{1, 1}, {1, 1}, {1, 1}, {1, 1}}},
        {"points closer than the weld", {{0, 0}, {0.002f, 0}, {0.001f, 0.002f}}},
    };
    for (const Case& c : empty) EXPECT_TRUE(decomposeConvex(c.ring).empty()) << c.name;

    // Thin but real spikes on a solid body: whatever comes out must still be safe.
    Polygon spiky{{0, 0}, {1, 0}, {1, 1}, {0.6f, 1}, {0.5f, 3}, {0.5f + 2e-4f, 1}, {0, 1}};
    for (const Polygon& p : decomposeConvex(spiky)) EXPECT_TRUE(isBox2DSafeConvex(p));
    EXPECT_NEAR(totalArea(decomposeConvex(spiky)), area(spiky), 0.01f);
}

TEST(ConvexDecompose, CleansRepeatedAndCollinearPointsFirst) {
    // An L of area 3 whose six real corners are padded with two repeated points and two points on
    // straight sides. Neither kind changes the area, so the raw ring can still serve as the
    // reference.
    const Polygon ring{{0, 0}, {0, 0}, {1, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 1}, {1, 2}, {0, 2}, {0, 1}};
    expectTiling(ring, decomposeConvex(ring), kMaxPolygonVertices);
}

TEST(ConvexDecompose, SelfIntersectingRingIsResolvedIntoItsLobes) {
    const Polygon bowTie{{0, 0}, {2, 2}, {2, 0}, {0, 2}};
    const std::vector<Polygon> pieces = decomposeConvex(bowTie);
    EXPECT_EQ(pieces.size(), 2u);
    // The edges cross at (1, 1) and leave two triangles of area 1 each. They wind in opposite
    // directions, so the signed area of the ring cancels to 0 and the expected total has to be
    // written out.
    EXPECT_NEAR(totalArea(pieces), 2.0f, 1e-4f);
    for (const Polygon& p : pieces) EXPECT_TRUE(isBox2DSafeConvex(p));
}

}  // namespace
}  // namespace sy
