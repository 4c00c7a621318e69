// Rasterising the shapes of a sprite file (see Sprite.h for the file format) into an RGBA picture.
// Internal to the render module: Sprite.cpp reads the shapes from JSON and draws them here; the
// tests compare the fast path with the plain per-pixel definition.
//
// Each shape is a signed distance field d (world units, negative inside) sampled at pixel
// centres. A pixel's coverage is clamp(0.5 - d * pixelsPerUnit, 0, 1), so edges get one pixel of
// anti-aliasing at any size; the outline is the band of the given width just inside the edge,
// blended into the fill over one pixel. Shapes are drawn in order, straight-alpha "over".
#pragma once

#include <vector>

#include "platform/core/Math.h"
#include "platform/geometry/Image.h"

namespace sy {

enum class SpriteShapeKind { Circle, Capsule, RoundedBox, Polygon };

struct SpriteShape {
    SpriteShapeKind kind = SpriteShapeKind::Circle;
    Vec2 size{1, 1};           // world units; the ellipse, capsule or box fills it
    Vec2 center{0, 0};         // offset of the shape's centre from the picture's centre, y up
    float radius = 0;          // rounded box corners; clamped to half the shorter side
    std::vector<Vec2> points;  // polygon corners relative to `center`, at least 3, even-odd fill
    Color fill{1, 1, 1, 1};
    Color outline{0, 0, 0, 0};
    float outlineWidth = 0;    // world units; 0 or a clear outline colour means no outline
};

// Draws the shape over `image`, whose centre is the picture's centre, at `pixelsPerUnit` (> 0).
// Looks only at the rows and columns the shape reaches and evaluates the field only across its
// edges; the result is byte for byte that of rasteriseShapeEveryPixel.
void rasteriseShape(const SpriteShape& shape, Image& image, float pixelsPerUnit);

// The definition: the distance field evaluated at every pixel of the picture. Slow (a full-screen
// picture of a few dozen layers takes tens of milliseconds); kept as the reference the fast path
// is tested against.
void rasteriseShapeEveryPixel(const SpriteShape& shape, Image& image, float pixelsPerUnit);

}  // namespace sy
