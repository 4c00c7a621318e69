// Cutting images along polygons, for sprites that break into pieces. Polygons are in world
// units around the sprite's pivot (as traceOutlines and fractureCells give them) and are mapped
// onto the image with the sprite's PixelMapping. Results keep the source's size, so a piece's
// sprite uses the same pivot and pixels per unit as the sprite it came from and lands exactly
// where that part of it was drawn.
#pragma once

#include <span>
#include <vector>

#include "platform/geometry/Image.h"
#include "platform/geometry/PixelMapping.h"
#include "platform/geometry/Polygon.h"

namespace sy {

// A copy of the image that keeps only the pixels whose centre lies inside one of the rings
// (a pixel centre exactly on an edge shared by two rings belongs to exactly one of them).
Image maskImage(const Image& image, std::span<const Polygon> region, const PixelMapping& mapping);
// The complement of maskImage: the image with those pixels made fully transparent, which is what
// remains of a sprite after the region was cut out of it.
Image eraseImage(const Image& image, std::span<const Polygon> region, const PixelMapping& mapping);

// One image per piece, sharing out every visible pixel (alpha > 0) of the source: a pixel goes to
// the first piece whose ring contains its centre, or, when none does (soft edges outside a
// simplified outline), to the piece nearest to it. So the pieces' images add up to the source
// pixel for pixel and no visible pixel is lost. Empty when there are no pieces.
std::vector<Image> splitImage(const Image& image, std::span<const Polygon> pieces,
                              const PixelMapping& mapping);

}  // namespace sy
