/*
 * Cuts images along polygons given in world units and checks who ends up with each pixel. Masking
 * keeps a region, erasing keeps the rest, and splitting hands out a whole sprite as cropped parts,
 * each with its own offset and mapping. The main tests count claims per pixel: one claim for a
 * visible pixel, so that drawing all the parts together neither leaves seams nor draws a pixel
 * twice. Colours are compared byte for byte.
 */
#include "platform/geometry/ImageMask.h"

#include <gtest/gtest.h>

#include <cstring>

#include "platform/geometry/Fracture.h"
#include "platform/geometry/Outline.h"
#include "platform/geometry/TestShapes.h"

namespace sy {
namespace {

using test::visiblePixels;

// A 64x64 opaque picture with a different colour in every pixel, 32 pixels per unit, pivot in
// the centre: it covers [-1, 1] x [-1, 1] in world units.
Image pattern() {
    Image image(64, 64);
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            std::uint8_t* p = image.at(x, y);
            // The largest value is 63 * 4 = 252, which fits a byte, so no two pixels share a
            // colour and a shifted copy would be noticed.
            p[0] = std::uint8_t(x * 4);
            p[1] = std::uint8_t(y * 4);
            p[2] = 7;
            p[3] = 255;
        }
    }
    return image;
}
const PixelMapping kMapping{32, {0.5f, 0.5f}};

bool samePixel(const Image& a, const Image& b, int x, int y) {  // same size
    return std::memcmp(a.at(x, y), b.at(x, y), 4) == 0;
}

TEST(ImageMask, MaskAndEraseSplitThePictureAlongTheRegion) {
    const Image image = pattern();
    // The top-left quarter in world units (y up): pixels x < 32, y < 32 from the top.
    const std::vector<Polygon> region{{{-1, 0}, {0, 0}, {0, 1}, {-1, 1}}};
    const Image kept = maskImage(image, region, kMapping);
    const Image rest = eraseImage(image, region, kMapping);
    ASSERT_TRUE(kept.valid());
    ASSERT_TRUE(rest.valid());
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            const bool inQuarter = x < 32 && y < 32;
            // The cut at world 0 runs between pixel centres: column 31 is centred at (31.5 - 32) /
            // 32 = -0.016 and column 32 at +0.016. No pixel lies on the border.
            EXPECT_EQ(kept.alpha(x, y) > 0, inQuarter) << x << ", " << y;
            EXPECT_EQ(rest.alpha(x, y) > 0, !inQuarter) << x << ", " << y;
            // Whichever image holds the pixel must hold it unchanged, colour and alpha alike.
            EXPECT_TRUE(samePixel(inQuarter ? kept : rest, image, x, y));
        }
    }
}

TEST(ImageMask, FracturePiecesClaimEveryPixelOnce) {
    const Image image = pattern();
    const std::vector<Polygon> pieces = fractureCells(test::square(2), 7, 3);
    ASSERT_FALSE(pieces.empty());
    std::vector<int> claims(64 * 64, 0);
    for (const Polygon& piece : pieces) {
        std::vector<Polygon> shifted{piece};
        for (Vec2& v : shifted[0]) v -= Vec2(1, 1);  // the square [0, 2]² moved onto the picture
        const Image part = maskImage(image, shifted, kMapping);
        EXPECT_GT(visiblePixels(part), 0);
        // Each mask has the full picture size, so the same index addresses the same pixel in every
        // part.
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) claims[y * 64 + x] += part.alpha(x, y) > 0;
    }
    // A pixel on a cut shared by two pieces must go to one of them: 0 is a seam and 2 is a double
    // claim.
    for (int i = 0; i < 64 * 64; ++i) EXPECT_EQ(claims[i], 1) << "pixel " << i % 64 << ", " << i / 64;
}

TEST(ImageMask, SplitSharesOutEveryVisiblePixelOfASprite) {
    const Image sprite = test::disc(96, 40);
    // At 50 pixels per unit the tolerance of 0.04 is 2 pixels, so some visible edge pixels lie
    // outside all the pieces and splitting still has to give them to one.
    const OutlineOptions options{{50, {0.3f, 0.6f}}, 128, 0.04f};  // coarse: cuts off soft edges
    const std::vector<Polygon> pieces = fractureCells(traceOutlines(sprite, options), 6, 11);
    const std::vector<ImagePiece> parts = splitImage(sprite, pieces, options.mapping);
    // There is one part for each piece, even after the leftover edge pixels are shared out.
    ASSERT_EQ(parts.size(), pieces.size());
    std::vector<int> claims(std::size_t(96 * 96), 0);
    for (const ImagePiece& part : parts) {
        ASSERT_TRUE(part.image.valid());
        EXPECT_EQ(part.mapping.pixelsPerUnit, options.mapping.pixelsPerUnit);
        for (int y = 0; y < part.image.height; ++y) {
            for (int x = 0; x < part.image.width; ++x) {
                // A crop is a rectangle around an irregular part, so transparent pixels in it are
                // not claims.
                if (part.image.alpha(x, y) == 0) continue;
                // The offsets lead from the crop back to the sprite, counted in pixels from the
                // top left.
                const int sx = x + part.left, sy = y + part.top;
                ++claims[sy * 96 + sx];
                EXPECT_EQ(std::memcmp(part.image.at(x, y), sprite.at(sx, sy), 4), 0);
                // Drawn with its own mapping, the crop puts this pixel where the sprite had it.
                const Vec2 here = part.mapping.toWorld({x + 0.5f, y + 0.5f}, part.image.width,
                                                       part.image.height);
                // The scale is unchanged, so only the crop's pivot can make up for its different
                // size and position. Adding 0.5 compares pixel centres.
                const Vec2 there = options.mapping.toWorld({sx + 0.5f, sy + 0.5f}, 96, 96);
                EXPECT_NEAR(here.x, there.x, 1e-4f);
                EXPECT_NEAR(here.y, there.y, 1e-4f);
            }
        }
    }
    for (int y = 0; y < 96; ++y)
        for (int x = 0; x < 96; ++x)
            EXPECT_EQ(claims[y * 96 + x], sprite.alpha(x, y) > 0 ? 1 : 0) << x << ", " << y;
}

TEST(ImageMask, InvalidInputGivesEmptyResults) {
    const std::vector<Polygon> region{test::square()};
    EXPECT_FALSE(maskImage(Image{}, region, kMapping).valid());
    EXPECT_FALSE(eraseImage(Image{}, region, kMapping).valid());
    EXPECT_TRUE(splitImage(pattern(), {}, kMapping).empty());
    // Rings of fewer than 3 points cut nothing.
    const std::vector<Polygon> degenerate{{{0, 0}, {1, 1}}};
    // Erasing nothing must leave the whole picture, not an empty one.
    EXPECT_EQ(visiblePixels(eraseImage(pattern(), degenerate, kMapping)), 64 * 64);
}

}  // namespace
}  // namespace sy
