/*
 * Traces the solid part of an image into rings in world units and compares them with shapes whose
 * area is known by formula. Images are drawn from small inside-or-outside functions in pixel
 * coordinates with y down, while the rings come back around the pivot with y up. The same options
 * also feed the convex fitting, which is checked against the traced ring. Further tests cover
 * holes, touching blocks, the alpha threshold and input with nothing to trace.
 */
#include "platform/geometry/Outline.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/geometry/ConvexDecompose.h"
#include "platform/geometry/TestShapes.h"

namespace sy {
namespace {

using test::kPi;
using test::rasterise;
using test::totalArea;

constexpr float kPpu = 100;  // so 256 pixels are 2.56 units

// Holds for all traced rings whatever the shape, and later steps such as decomposition can rely on
// it: no self-crossing, and counter-clockwise winding.
void expectGoodRings(const std::vector<Polygon>& rings) {
    for (const Polygon& r : rings) {
        EXPECT_TRUE(isSimple(r));
        EXPECT_GT(signedArea(r), 0);
    }
}

TEST(Outline, TracedAreaMatchesAnalyticShapes) {
    struct Case {
        const char* name;
        Image image;
        float pixelArea;
        float tolerance = 0.01f;  // one pixel
    };
    // All in pixels, like the drawing functions below; they become units only when the expected
    // area is computed.
    const float R = 100, r = 60, halfLen = 60, cr = 40;
    const Case cases[] = {
        {"circle", test::disc(256, 100), kPi * 100 * 100},
        // Simplifying cuts corners by up to the tolerance, which a small shape feels more.
        {"small circle", test::disc(64, 12), kPi * 12 * 12, 0.003f},
        {"capsule",
         rasterise(256, 128,
                   [=](float x, float y) {
                       // Distance along x beyond the capsule's straight middle: 0 from x = 68 to
                       // 188, and 12 at x = 200. With the y distance it gives the round ends.
                       const float dx = std::max(std::abs(x - 128) - halfLen, 0.0f);
                       return dx * dx + (y - 64) * (y - 64) <= cr * cr;
                   }),
         4 * halfLen * cr + kPi * cr * cr},
        {"C shape opening to the right",
         rasterise(256, 256,
                   [=](float x, float y) {
                       const float dx = x - 128, dy = y - 128, d2 = dx * dx + dy * dy;
                       const float angle = std::atan2(dy, dx);  // the gap spans -60..60 degrees
                       // The gap takes 120 of 360 degrees, which leaves two thirds of the band:
                       // 2/3 * pi * (10000 - 3600), about 13404 pixels.
                       return d2 <= R * R && d2 >= r * r && std::abs(angle) > kPi / 3;
                   }),
         (2.0f / 3) * kPi * (R * R - r * r)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const OutlineOptions options{{kPpu, {0.5f, 0.5f}}, 128, c.tolerance};
        const std::vector<Polygon> rings = traceOutlines(c.image, options);
        ASSERT_EQ(rings.size(), 1u);
        expectGoodRings(rings);
        // For the large circle, 31416 pixels / 10000 gives about 3.14 square units.
        const float expected = c.pixelArea / (kPpu * kPpu);
        EXPECT_NEAR(area(rings[0]), expected, 0.03f * expected);
        // Simplification keeps the outline short enough to decompose cheaply.
        EXPECT_LT(rings[0].size(), 80u);

        const std::vector<Polygon> pieces = fitOutlineConvexPieces(c.image, options);
        for (const Polygon& p : pieces) EXPECT_TRUE(isBox2DSafeConvex(p));
        // Held against the traced ring instead of the formula, so the 3 percent allowed for
        // tracing does not hide area lost in decomposition.
        EXPECT_NEAR(totalArea(pieces), area(rings[0]), 1e-3f * area(rings[0]));
    }
}

TEST(Outline, PlacesTheOutlineAroundThePivotWithYUp) {
    // A solid block in the top-left quarter of a 100x100 picture.
    const Image image = rasterise(100, 100, [](float x, float y) { return x < 50 && y < 50; });
    struct Case {
        Vec2 pivot;
        Vec2 lo, hi;  // expected bounds in world units at 50 pixels per unit
    };
    // The picture is 2 x 2 units and the block fills its upper left unit square. A pivot of (0, 0)
    // is the bottom left corner, which puts the block at x 0 to 1 and y 1 to 2; (1, 1) is the top
    // right corner, which puts it at x -2 to -1 and y -1 to 0.
    const Case cases[] = {
        {{0.5f, 0.5f}, {-1, 0}, {0, 1}},
        {{0, 0}, {0, 1}, {1, 2}},
        {{1, 1}, {-2, -1}, {-1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "pivot " << c.pivot.x << ", " << c.pivot.y);
        const std::vector<Polygon> rings = traceOutlines(image, {{50, c.pivot}});
        ASSERT_EQ(rings.size(), 1u);
        Vec2 lo = rings[0][0], hi = rings[0][0];
        for (const Vec2& p : rings[0]) {
            lo = glm::min(lo, p);
            hi = glm::max(hi, p);
        }
        // Within half a pixel: the contour runs between pixel centres.
        EXPECT_NEAR(lo.x, c.lo.x, 0.01f);
        EXPECT_NEAR(lo.y, c.lo.y, 0.01f);
        EXPECT_NEAR(hi.x, c.hi.x, 0.01f);
        EXPECT_NEAR(hi.y, c.hi.y, 0.01f);
    }
}

TEST(Outline, SeparateBlobsGiveSeparateRingsAndHolesAreFilled) {
    const Image twoDiscs = rasterise(200, 100, [](float x, float y) {
        return (x - 50) * (x - 50) + (y - 50) * (y - 50) <= 900 ||
               (x - 150) * (x - 150) + (y - 50) * (y - 50) <= 400;
    });
    std::vector<Polygon> rings = traceOutlines(twoDiscs, {{kPpu}});
    ASSERT_EQ(rings.size(), 2u);
    expectGoodRings(rings);
    // Sorting by area, largest first, keeps the checks below independent of the order in which
    // blobs are found.
    std::sort(rings.begin(), rings.end(),
              [](const Polygon& a, const Polygon& b) { return area(a) > area(b); });
    // Radii of 30 and 20 pixels are 0.3 and 0.2 units, hence 0.09 and 0.04.
    EXPECT_NEAR(area(rings[0]), kPi * 0.09f, 0.03f * kPi * 0.09f);
    EXPECT_NEAR(area(rings[1]), kPi * 0.04f, 0.03f * kPi * 0.04f);
    EXPECT_LT(centroid(rings[0]).x, centroid(rings[1]).x);

    const Image donut = rasterise(128, 128, [](float x, float y) {
        const float d2 = (x - 64) * (x - 64) + (y - 64) * (y - 64);
        return d2 <= 50 * 50 && d2 >= 25 * 25;
    });
    rings = traceOutlines(donut, {{kPpu}});
    ASSERT_EQ(rings.size(), 1u);
    // The outer radius of 0.5 gives pi * 0.25. Subtracting the hole would give pi * 0.1875, far
    // outside the 2 percent.
    EXPECT_NEAR(area(rings[0]), kPi * 0.25f, 0.02f * kPi * 0.25f);
}

TEST(Outline, BlocksTouchingAtACornerJoinAndStaySimple) {
    // Two blocks of 15 x 15 pixels that meet only at (20, 20). At 10 pixels per unit each has an
    // area of 2.25, so together 4.5.
    const Image image = rasterise(40, 40, [](float x, float y) {
        return (x < 20 && y < 20 && x >= 5 && y >= 5) || (x >= 20 && y >= 20 && x < 35 && y < 35);
    });
    const std::vector<Polygon> rings = traceOutlines(image, {{10}, 128, 0.2f});
    ASSERT_EQ(rings.size(), 1u);
    expectGoodRings(rings);
    // A coarse tolerance (2 pixels) across a one-pixel pinch must not make the ring cross itself.
    EXPECT_NEAR(area(rings[0]), 4.5f, 0.2f);
}

TEST(Outline, ThresholdDecidesWhatIsSolid) {
    Image faint = rasterise(32, 32, [](float x, float y) { return x > 8 && x < 24 && y > 8 && y < 24; });
    // Alpha is the fourth byte of each pixel. Full alpha 255 halves to 127, one below the first
    // threshold and well above the second.
    for (std::size_t i = 3; i < faint.pixels.size(); i += 4) faint.pixels[i] = faint.pixels[i] / 2;
    EXPECT_TRUE(traceOutlines(faint, {{kPpu}, 128}).empty());
    EXPECT_EQ(traceOutlines(faint, {{kPpu}, 64}).size(), 1u);
}

TEST(Outline, NothingToTraceGivesNothing) {
    EXPECT_TRUE(traceOutlines(Image{}).empty());
    EXPECT_TRUE(traceOutlines(Image(16, 16)).empty());
    Image broken(16, 16);
    // The size still says 16 x 16, which needs 1024 bytes, so tracing has to check the buffer
    // before reading it.
    broken.pixels.resize(10);
    EXPECT_TRUE(traceOutlines(broken).empty());
    // Zero pixels per unit cannot be turned into world units, so a good image gives nothing
    // either.
    EXPECT_TRUE(traceOutlines(test::disc(32, 10), {{0}}).empty());
    // A lone pixel is a speck, not a shape.
    Image speck(16, 16);
    speck.at(5, 5)[3] = 255;
    EXPECT_TRUE(traceOutlines(speck).empty());
    EXPECT_TRUE(fitOutlineConvexPieces(speck).empty());
}

}  // namespace
}  // namespace sy
