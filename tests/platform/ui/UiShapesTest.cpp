#include <gtest/gtest.h>

#include <cmath>

#include "platform/ui/UiImage.h"
#include "platform/ui/UiShapes.h"

namespace sy::ui {
namespace {

float area(const Piece& p) {
    float a = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        const Vec2 u = p[i].p, v = p[(i + 1) % p.size()].p;
        a += u.x * v.y - v.x * u.y;
    }
    return a / 2;
}

// Area of the pieces left by a fill, as a share of the whole.
float shownShare(const std::vector<Piece>& pieces, FillMethod m, float amount, int origin, bool clockwise,
                 Vec2 min, Vec2 max) {
    float total = 0, shown = 0;
    for (const Piece& p : pieces) total += area(p);
    for (const auto& region : fillRegions(m, amount, origin, clockwise, min, max))
        for (Piece p : pieces) {
            for (const HalfPlane& h : region) clip(p, h);
            if (p.size() >= 3) shown += area(p);
        }
    return shown / total;
}

TEST(UiShapes, FillsShowTheirShareOfTheImage) {
    const Vec2 min{-50, -10}, max{50, 10};
    const std::vector<Piece> quad{quadPiece(min, max)};
    const std::vector<Piece> rounded = roundedPieces(min, max, 8);
    struct Case {
        FillMethod m;
        float amount;
        float share;
    } cases[] = {
        {FillMethod::None, 0.3f, 1},        {FillMethod::Horizontal, 0.3f, 0.3f}, {FillMethod::Vertical, 0.75f, 0.75f},
        {FillMethod::Horizontal, 0, 0},     {FillMethod::Horizontal, 1, 1},       {FillMethod::Radial, 0.5f, 0.5f},
        {FillMethod::Radial, 0.25f, 0.25f}, {FillMethod::Radial, 0.875f, 0.875f},
    };
    // A radial fill sweeps an angle, so its area share matches the amount on a square at whole
    // octants (each octant of a square holds an eighth of it).
    const Vec2 sqMin{-10, -10}, sqMax{10, 10};
    const std::vector<Piece> square{quadPiece(sqMin, sqMax)};
    for (const Case& c : cases) {
        if (c.m == FillMethod::Radial)
            EXPECT_NEAR(shownShare(square, c.m, c.amount, 0, true, sqMin, sqMax), c.share, 1e-4) << c.amount;
        else
            EXPECT_NEAR(shownShare(quad, c.m, c.amount, 0, true, min, max), c.share, 1e-4) << int(c.m) << " " << c.amount;
        // The rounded pieces are symmetric too; a linear fill of them cuts their area in step.
        if (c.m != FillMethod::Radial) {
            EXPECT_NEAR(shownShare(rounded, c.m, c.amount, 1, true, min, max), c.share, 1e-4) << int(c.m);
        }
    }
}

TEST(UiShapes, RadialFillSweepsClockwiseFromTheTop) {
    const Vec2 min{-10, -10}, max{10, 10};
    // A quarter clockwise from 12 o'clock is the top-right quadrant; counter-clockwise the top-left.
    for (bool clockwise : {true, false}) {
        for (const auto& region : fillRegions(FillMethod::Radial, 0.25f, 0, clockwise, min, max)) {
            Piece p = quadPiece(min, max);
            for (const HalfPlane& h : region) clip(p, h);
            Vec2 centre{0, 0};
            for (auto& q : p) centre += q.p / float(p.size());
            EXPECT_GT(centre.y, 0);
            EXPECT_EQ(centre.x > 0, clockwise);
        }
    }
}

TEST(UiShapes, ClippingInterpolatesTextureCoordinates) {
    Piece p = quadPiece({0, 0}, {10, 10});
    clip(p, {{-1, 0}, -4});  // keep x <= 4
    ASSERT_EQ(p.size(), 4u);
    for (auto& q : p) {
        EXPECT_LE(q.p.x, 4 + 1e-5);
        EXPECT_NEAR(q.uv.x, q.p.x / 10, 1e-5);
        EXPECT_NEAR(q.uv.y, 1 - q.p.y / 10, 1e-5);
    }
}

TEST(UiShapes, RoundedTextureHasSolidMiddleAndClearCorners) {
    const Image& img = roundedTexture().image();
    EXPECT_EQ(img.width, 2 * kRoundedRadius + 2);
    EXPECT_EQ(img.alpha(0, 0), 0);                                   // corner outside the curve
    EXPECT_EQ(img.alpha(kRoundedRadius, kRoundedRadius), 255);       // middle
    EXPECT_EQ(img.alpha(0, kRoundedRadius), 255);                    // the straight edge reaches the side
    EXPECT_GT(img.alpha(9, 9), 0);                                   // the curve is smoothed
    EXPECT_LT(img.alpha(9, 9), 255);
    // Corners of a rounded rectangle's pieces stay round: the radius is clamped to half a side.
    const auto pieces = roundedPieces({0, 0}, {100, 20}, 50);
    EXPECT_EQ(pieces.size(), 6u);  // no middle row when the radius takes the whole height
}

}  // namespace
}  // namespace sy::ui
