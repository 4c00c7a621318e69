// How a sprite's pixels sit in the world. A sprite is drawn with its pivot at its object's origin,
// pixelsPerUnit pixels to one world unit, y up. Outlines, colliders and fracture pieces fitted to
// an image are all expressed in these world units relative to the pivot, so they line up with
// the drawn sprite without further transforms.
#pragma once

#include "platform/core/Math.h"

namespace sy {

struct PixelMapping {
    // Pixels per world unit; must be positive (100 means a 256-pixel sprite is 2.56 units wide).
    float pixelsPerUnit = 100.0f;
    // The sprite's origin, NORMALISED to the image and measured from its bottom-left corner:
    // (0, 0) is the bottom-left corner, (1, 1) the top-right, (0.5, 0.5) the centre.
    Vec2 pivot{0.5f, 0.5f};

    // A point in pixel coordinates (x right, y down from the top edge; pixel (i, j) covers
    // [i, i+1] x [j, j+1]) of an image of the given size, in world units relative to the pivot.
    Vec2 toWorld(Vec2 pixel, int width, int height) const {
        return {(pixel.x - pivot.x * float(width)) / pixelsPerUnit,
                (float(height) - pixel.y - pivot.y * float(height)) / pixelsPerUnit};
    }
    // The inverse of toWorld.
    Vec2 toPixel(Vec2 world, int width, int height) const {
        return {world.x * pixelsPerUnit + pivot.x * float(width),
                float(height) - pivot.y * float(height) - world.y * pixelsPerUnit};
    }
};

}  // namespace sy
