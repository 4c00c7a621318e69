/*
 * Feeds small rings with known answers to the basic polygon functions: area, winding, centroid,
 * point containment, simplicity, convexity and cleaning. Most tests are tables that mix ordinary
 * shapes with ones that upset simple formulas, such as rings far from the origin, without area, or
 * with values that are not finite. Several shapes appear in both windings, because only the signed
 * functions may tell the two apart.
 */
#include "platform/geometry/Polygon.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/geometry/TestShapes.h"

namespace sy {
namespace {

using test::lShape;
using test::reversed;
using test::square;

TEST(Polygon, AreaOrientationAndCentroid) {
    struct Case {
        const char* name;
        Polygon ring;
        float signedArea;
        Vec2 centroid;
    };
    // The L is a 2 x 2 square without its upper right unit, so its centroid is (4 * 1 - 1 * 1.5) /
    // 3 = 5/6. Near 1000 the coordinate products reach a million, where neighbouring floats are
    // 0.0625 apart, so an area summed directly from them would miss the tolerance. Two points have
    // no area to divide by and their average is expected.
    const Case cases[] = {
        {"unit square", square(), 1, {0.5f, 0.5f}},
        {"clockwise square", reversed(square()), -1, {0.5f, 0.5f}},
        {"L shape", lShape(), 3, {5.0f / 6, 5.0f / 6}},
        {"far from origin", {{1000, 1000}, {1001, 1000}, {1001, 1001}, {1000, 1001}}, 1,
         {1000.5f, 1000.5f}},
        {"two points", {{0, 0}, {1, 1}}, 0, {0.5f, 0.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(signedArea(c.ring), c.signedArea, 1e-5f);
        // Zero area counts as not counter-clockwise.
        EXPECT_EQ(isCounterClockwise(c.ring), c.signedArea > 0);
        const Vec2 m = centroid(c.ring);
        EXPECT_NEAR(m.x, c.centroid.x, 1e-4f);
        EXPECT_NEAR(m.y, c.centroid.y, 1e-4f);
    }
    Polygon cw = reversed(lShape());
    makeCounterClockwise(cw);
    EXPECT_NEAR(signedArea(cw), 3, 1e-5f);
}

TEST(Polygon, ContainsPoint) {
    const Polygon l = lShape();
    EXPECT_TRUE(containsPoint(l, {0.5f, 1.5f}));
    EXPECT_TRUE(containsPoint(l, {1.5f, 0.5f}));
    EXPECT_FALSE(containsPoint(l, {1.5f, 1.5f}));  // the notch
    EXPECT_FALSE(containsPoint(l, {-0.1f, 0.5f}));
    EXPECT_TRUE(containsPoint(reversed(l), {0.5f, 1.5f}));
}

TEST(Polygon, PointOnSharedEdgeBelongsToExactlyOneRing) {
    // Two triangles sharing a slanted edge, each listing it in its own direction.
    const Polygon a{{0, 0}, {1, 0}, {0.3f, 1}};
    const Polygon b{{1, 0}, {1.3f, 1}, {0.3f, 1}};
    // Starts at 1 and stops at 19 so that the end points, which belong to other edges too, are
    // left out.
    for (int i = 1; i < 20; ++i) {
        const float t = float(i) / 20;
        const Vec2 p = Vec2(1, 0) + (Vec2(0.3f, 1) - Vec2(1, 0)) * t;
        // Rounding may put a sample slightly off the edge, but both rings must then agree on its
        // side although they run along the edge in opposite directions. Otherwise a pixel on a cut
        // would be claimed twice or not at all.
        EXPECT_NE(containsPoint(a, p), containsPoint(b, p)) << "t = " << t;
    }
}

TEST(Polygon, IsSimple) {
    struct Case {
        const char* name;
        Polygon ring;
        bool simple;
    };
    // Touching counts as crossing: in the fifth case the corner (1, 0) merely rests on the first
    // edge, and the ring is still refused.
    const Case cases[] = {
        {"square", square(), true},
        {"L shape clockwise", reversed(lShape()), true},
        {"bow tie", {{0, 0}, {1, 1}, {1, 0}, {0, 1}}, false},
        {"repeated point", {{0, 0}, {1, 0}, {1, 0}, {1, 1}}, false},
        {"corner touching an edge", {{0, 0}, {2, 0}, {2, 2}, {1, 0}, {0, 2}}, false},
        {"edge folding back", {{0, 0}, {2, 0}, {1, 0}, {1, 1}}, false},
        {"flat triangle", {{0, 0}, {1, 0}, {2, 0}}, false},
        {"two points", {{0, 0}, {1, 0}}, false},
        {"NaN", {{0, 0}, {1, 0}, {std::nanf(""), 1}}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(isSimple(c.ring), c.simple) << c.name;
}

TEST(Polygon, IsConvex) {
    EXPECT_TRUE(isConvex(square()));
    EXPECT_TRUE(isConvex(reversed(square())));
    EXPECT_FALSE(isConvex(lShape()));
    EXPECT_FALSE(isConvex(test::star(5, 1, 0.4f)));
    // A pentagram turns left at every corner but winds around twice.
    Polygon pentagram;
    for (int i = 0; i < 5; ++i) {
        // Steps of 144 degrees add up to 720 over five corners, two full turns where a convex ring
        // makes one.
        const float a = 2 * test::kPi * float(2 * i) / 5;
        pentagram.push_back({std::cos(a), std::sin(a)});
    }
    EXPECT_FALSE(isConvex(pentagram));
    // A corner pushed in by less than the tolerance counts as straight.
    const Polygon dented{{0, 0}, {1, 0}, {1, 1}, {0.5f, 0.999f}, {0, 1}};
    EXPECT_FALSE(isConvex(dented));
    EXPECT_TRUE(isConvex(dented, 0.01f));
}

TEST(Polygon, CleanRemovesDuplicatesCollinearPointsAndSpikes) {
    // Nine points reduce to the four corners of a unit square. Removing the spike tip (1, 1.5)
    // leaves (1, 1) twice in a row, so one removal can create the next point to remove.
    const Polygon messy{{0, 0},  {0.5f, 0}, {1, 0}, {1, 0.0001f}, {1, 1},
                        {1, 1.5f}, {1, 1},  {0, 1}, {0, 0.00001f}};
    const Polygon clean = cleanPolygon(messy, 0.001f, 1e-4f);
    ASSERT_EQ(clean.size(), 4u);
    EXPECT_NEAR(area(clean), 1, 1e-4f);
    EXPECT_TRUE(isSimple(clean));

    EXPECT_TRUE(cleanPolygon(Polygon{{0, 0}, {1, 0}, {2, 0}, {3, 0}}, 0.001f, 1e-4f).empty());
    const float inf = std::numeric_limits<float>::infinity();
    // One infinite coordinate discards the whole ring; the three good points are not kept as a
    // triangle.
    EXPECT_TRUE(cleanPolygon(Polygon{{0, 0}, {1, 0}, {inf, 1}, {0, 1}}, 0.001f, 1e-4f).empty());
}

}  // namespace
}  // namespace sy
