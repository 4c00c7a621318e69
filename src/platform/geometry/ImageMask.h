// Cutting images along polygons, for sprites that break into pieces. Polygons are in world
// units around the sprite's pivot (as traceOutlines and fractureCells give them) and are mapped
// onto the image with the sprite's PixelMapping.
#pragma once

#include <span>
#include <vector>

#include "platform/geometry/Image.h"
#include "platform/geometry/PixelMapping.h"
#include "platform/geometry/Polygon.h"

namespace sy {

// A copy of the image, same size, that keeps only the pixels whose centre lies inside one of the
// rings (a pixel centre exactly on an edge shared by two rings belongs to exactly one of them).
Image maskImage(const Image& image, std::span<const Polygon> region, const PixelMapping& mapping);
// The complement of maskImage: the image with those pixels made fully transparent, which is what
// remains of a sprite after the region was cut out of it.
Image eraseImage(const Image& image, std::span<const Polygon> region, const PixelMapping& mapping);

// One piece's share of a sprite, cropped to the pixels it got.
struct ImagePiece {
    Image image;         // empty (0 x 0) when the piece got no pixel
    int left = 0;        // where the crop's pixel (0, 0) sits in the source image,
    int top = 0;         // in pixels from the source's top-left corner
    // The source's mapping with the pivot moved onto the crop, so that the crop drawn at the
    // source object's origin covers exactly the pixels it came from, and the piece's polygon
    // (in the source's world units) still fits it.
    PixelMapping mapping;
};

// Shares out every visible pixel (alpha > 0) of the source, one ImagePiece per piece: a pixel goes
// to the first piece whose ring contains its centre or, when none does (soft edges outside a
// simplified outline), to the piece nearest to it. So the pieces add up to the source pixel for
// pixel and no visible pixel is lost. Empty when there are no pieces or the image is invalid.
std::vector<ImagePiece> splitImage(const Image& image, std::span<const Polygon> pieces,
                                   const PixelMapping& mapping);

}  // namespace sy
