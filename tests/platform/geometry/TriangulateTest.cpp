/*
 * Runs the triangulator over simple rings, from a square to a deeply notched comb, and checks the
 * result by geometry, not against stored triangle lists. Triangles come back as index triples into
 * the ring, so each check looks the corners up again before measuring. One test covers count,
 * winding and area, one the Delaunay shape, and one input too small to hold a triangle.
 */
#include "platform/geometry/Triangulate.h"

#include <gtest/gtest.h>

#include "platform/geometry/TestShapes.h"

namespace sy {
namespace {

TEST(Triangulate, CoversPolygonsOfEitherWindingWithCounterClockwiseTriangles) {
    const std::pair<const char*, Polygon> cases[] = {
        {"square", test::square()},
        {"L shape", test::lShape()},
        {"clockwise L", test::reversed(test::lShape())},
        {"star", test::star(7, 1.0f, 0.3f)},
        {"comb", test::comb(6)},
        {"64-gon", test::regular(64, 2.0f)},
    };
    for (const auto& [name, ring] : cases) {
        SCOPED_TRACE(name);
        const std::vector<Triangle> tris = triangulate(ring);
        // A simple ring of n corners splits into n - 2 triangles: the square gives 2, the 24-point
        // comb 22.
        EXPECT_EQ(tris.size(), ring.size() - 2);
        float sum = 0;
        for (const Triangle& t : tris) {
            const Polygon tri{ring[t[0]], ring[t[1]], ring[t[2]]};
            // Positive means counter-clockwise, also for the clockwise L; with that, the area sum
            // below cannot hide a flipped triangle behind a larger one.
            EXPECT_GT(signedArea(tri), 0);
            sum += signedArea(tri);
        }
        EXPECT_NEAR(sum, area(ring), 1e-5f * area(ring));
    }
}

// The circle through a triangle's corners holds no corner of a neighbouring triangle.
TEST(Triangulate, DelaunayTrianglesKeepNeighboursOutOfTheirCircumcircles) {
    for (const Polygon& ring : {test::comb(4), test::star(9, 2.0f, 0.7f), test::lShape()}) {
        const std::vector<Triangle> tris = triangulate(ring, TriangleShape::Delaunay);
        for (const Triangle& t : tris) {
            const Vec2 a = ring[t[0]], b = ring[t[1]], c = ring[t[2]];
            const float d = 2 * (a.x * (b.y - c.y) + b.x * (c.y - a.y) + c.x * (a.y - b.y));
            const float a2 = glm::dot(a, a), b2 = glm::dot(b, b), c2 = glm::dot(c, c);
            // Circumcentre from the corner coordinates: (0,0), (1,0), (0,1) give d = 2 and the
            // centre (0.5, 0.5).
            const Vec2 centre{(a2 * (b.y - c.y) + b2 * (c.y - a.y) + c2 * (a.y - b.y)) / d,
                              (a2 * (c.x - b.x) + b2 * (a.x - c.x) + c2 * (b.x - a.x)) / d};
            const float r = glm::length(a - centre);
            for (const Triangle& u : tris) {
                int shared = 0;
                for (int i : u) shared += i == t[0] || i == t[1] || i == t[2];
                // Two shared corners mean a common edge; three is the triangle itself.
                if (shared != 2) continue;
                for (int i : u)
                    EXPECT_GE(glm::length(ring[i] - centre), r * (1 - 1e-4f));
            }
        }
    }
}

TEST(Triangulate, TooFewPointsGiveNothing) {
    EXPECT_TRUE(triangulate(Polygon{{0, 0}, {1, 0}}).empty());
    EXPECT_TRUE(triangulate(Polygon{}).empty());
}

}  // namespace
}  // namespace sy
