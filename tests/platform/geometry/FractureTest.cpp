/*
 * Breaks shapes into a requested number of cells from a seed and checks that the pieces are a true
 * partition: simple, counter-clockwise, equal in total area to the shape, and covering each
 * sampled point once. Shapes come from hand-made rings and from an outline traced from an image.
 * Further tests check repeatability for a seed, filling of holes, and empty results for input
 * without area.
 */
#include "platform/geometry/Fracture.h"

#include <gtest/gtest.h>

#include <limits>

#include "platform/geometry/Outline.h"
#include "platform/geometry/TestShapes.h"

namespace sy {
namespace {

using test::totalArea;

// Every sample point of the shape lies in exactly one piece, and no piece reaches outside it.
void expectPartition(const std::vector<Polygon>& shape, const std::vector<Polygon>& pieces) {
    // The bounds start from the first point, so the shape needs at least one ring and that ring at
    // least one point.
    Vec2 lo = shape[0][0], hi = shape[0][0];
    for (const Polygon& ring : shape) {
        for (const Vec2& v : ring) {
            lo = glm::min(lo, v);
            hi = glm::max(hi, v);
        }
    }
    for (int i = 0; i < 41; ++i) {
        for (int j = 0; j < 41; ++j) {
            // Offsets inside each grid cell keep samples off the round coordinates where edges
            // usually lie, so the expected count is not decided by rounding.
            const Vec2 p = lo + (hi - lo) * Vec2((float(i) + 0.37f) / 41, (float(j) + 0.59f) / 41);
            bool inShape = false;
            // Rings are joined as a union, so a hole ring passed here would count as solid. The
            // caller with a hole passes the outer ring alone.
            for (const Polygon& ring : shape) inShape = inShape || containsPoint(ring, p);
            int covering = 0;
            for (const Polygon& piece : pieces) covering += containsPoint(piece, p);
            EXPECT_EQ(covering, inShape ? 1 : 0) << p.x << ", " << p.y;
        }
    }
}

TEST(Fracture, PiecesPartitionTheShape) {
    struct Case {
        const char* name;
        std::vector<Polygon> shape;
        int count;
    };
    const Case cases[] = {
        {"square", {test::square(2)}, 8},
        {"clockwise L", {test::reversed(test::lShape())}, 5},
        {"comb", {test::comb(5)}, 6},
        {"two separate squares", {test::square(1), test::regular(6, 0.5f, {3, 0.5f})}, 7},
        {"one piece", {test::star(5, 1, 0.5f)}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<Polygon> pieces = fractureCells(c.shape, c.count, 42);
        // Only a lower bound, because a cell that spans a notch or two separate rings can fall
        // apart into several pieces.
        EXPECT_GE(int(pieces.size()), c.count);
        float shapeArea = 0;
        // Adding up the ring areas is right only because the rings in these cases do not overlap
        // or nest.
        for (const Polygon& ring : c.shape) shapeArea += area(ring);
        EXPECT_NEAR(totalArea(pieces), shapeArea, 1e-4f * shapeArea);
        for (const Polygon& p : pieces) {
            EXPECT_TRUE(isSimple(p));
            EXPECT_GT(signedArea(p), 0);
        }
        expectPartition(c.shape, pieces);
    }
}

TEST(Fracture, SameSeedSamePiecesOtherSeedOtherPieces) {
    const Polygon shape = test::regular(20, 1.5f);
    const std::vector<Polygon> a = fractureCells(shape, 6, 7);
    // Compared exactly, down to the order of pieces and the last bit of each coordinate, so the
    // result must depend on nothing but shape, count and seed.
    EXPECT_EQ(a, fractureCells(shape, 6, 7));
    EXPECT_NE(a, fractureCells(shape, 6, 8));
    // On a convex shape every seed keeps one cell.
    EXPECT_EQ(a.size(), 6u);
}

TEST(Fracture, PiecesAddUpToTheVisibleAreaOfASprite) {
    const Image sprite = test::disc(128, 50);
    const std::vector<Polygon> outline = traceOutlines(sprite, {{100}});
    const std::vector<Polygon> pieces = fractureCells(outline, 5, 1);
    ASSERT_GE(pieces.size(), 5u);
    float coverage = 0;  // the sprite's visible area, counting soft edge pixels by their alpha
    for (int y = 0; y < sprite.height; ++y)
        for (int x = 0; x < sprite.width; ++x) coverage += float(sprite.alpha(x, y)) / 255;
    // The outline is traced at 100 pixels per unit, so one square unit holds 10000 pixels.
    const float visible = coverage / (100.0f * 100.0f);
    // Two steps with different precision: tracing and simplifying the soft edge may cost 2
    // percent, but cutting the traced outline may lose almost nothing, as the next check demands.
    EXPECT_NEAR(totalArea(pieces), visible, 0.02f * visible);
    EXPECT_NEAR(totalArea(pieces), totalArea(outline), 1e-4f * totalArea(outline));
}

TEST(Fracture, HolesAreFilled) {
    const std::vector<Polygon> donut{test::square(4), test::reversed(test::regular(16, 1, {2, 2}))};
    const std::vector<Polygon> pieces = fractureCells(donut, 6, 5);
    // The 16-sided hole has an area of about 3.06, so a result near 12.94 would mean it was left
    // open.
    EXPECT_NEAR(totalArea(pieces), 16.0f, 1e-3f);
    expectPartition({test::square(4)}, pieces);
}

TEST(Fracture, ShapesWithoutAreaGiveNothing) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_TRUE(fractureCells(std::vector<Polygon>{}, 4, 1).empty());
    EXPECT_TRUE(fractureCells(Polygon{{0, 0}, {1, 0}, {2, 0}}, 4, 1).empty());
    EXPECT_TRUE(fractureCells(Polygon{{0, 0}, {1, 0}, {nan, 1}}, 4, 1).empty());
    EXPECT_TRUE(fractureCells(Polygon{{0, 0}, {1, 0}}, 4, 1).empty());
    // A count below one still breaks off the whole shape as one piece.
    EXPECT_EQ(fractureCells(test::square(), 0, 1).size(), 1u);
}

}  // namespace
}  // namespace sy
