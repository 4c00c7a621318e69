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
        EXPECT_EQ(tris.size(), ring.size() - 2);
        float sum = 0;
        for (const Triangle& t : tris) {
            const Polygon tri{ring[t[0]], ring[t[1]], ring[t[2]]};
            EXPECT_GT(signedArea(tri), 0);
            sum += signedArea(tri);
        }
        EXPECT_NEAR(sum, area(ring), 1e-5f * area(ring));
    }
}

TEST(Triangulate, TooFewPointsGiveNothing) {
    EXPECT_TRUE(triangulate(Polygon{{0, 0}, {1, 0}}).empty());
    EXPECT_TRUE(triangulate(Polygon{}).empty());
}

}  // namespace
}  // namespace sy
