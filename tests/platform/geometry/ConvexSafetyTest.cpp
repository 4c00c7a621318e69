/*
 * Runs one table of point sets through the check for polygons the physics engine can take, with
 * accepted shapes first and a separate reason for refusal in most of the others.
 */
#include "platform/geometry/ConvexSafety.h"

#include <gtest/gtest.h>

#include <limits>

#include "platform/geometry/TestShapes.h"

namespace sy {
namespace {

TEST(ConvexSafety, MirrorsWhatThePhysicsEngineAccepts) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* name;
        Polygon points;
        bool safe;
    };
    // Limits apply after close points are welded: the doubled corner is 0.001 apart and still
    // leaves a square, while the near-triangle drops to two points. The long strip has an area of
    // 0.04, far above the tiny square's 0.000009, so it is its thickness of 0.004 that rules it
    // out. Winding does not matter.
    const Case cases[] = {
        {"unit square", test::square(), true},
        {"clockwise square", test::reversed(test::square()), true},
        {"octagon", test::regular(8, 0.5f), true},
        {"small limb", {{0, 0}, {0.2f, 0}, {0.2f, 0.8f}, {0, 0.8f}}, true},
        {"corner doubled within the weld", {{0, 0}, {1, 0}, {1, 1}, {1.001f, 1}, {0, 1}}, true},
        {"nine corners", test::regular(9, 1), false},
        {"two points", {{0, 0}, {1, 0}}, false},
        {"NaN", {{0, 0}, {1, 0}, {nan, 1}}, false},
        {"concave", {{0, 0}, {2, 0}, {2, 2}, {1, 0.5f}, {0, 2}}, false},
        {"welds down to two", {{0, 0}, {1, 0}, {1.001f, 0.001f}}, false},
        {"area under the minimum", {{0, 0}, {0.003f, 0}, {0.003f, 0.003f}, {0, 0.003f}}, false},
        {"sliver", {{0, 0}, {1, 0}, {0.5f, 0.002f}}, false},
        {"long thin strip", {{0, 0}, {10, 0}, {10, 0.004f}, {0, 0.004f}}, false},
        {"collinear", {{0, 0}, {1, 0}, {2, 0}}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(isBox2DSafeConvex(c.points), c.safe) << c.name;
}

}  // namespace
}  // namespace sy
