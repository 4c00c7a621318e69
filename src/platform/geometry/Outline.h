// Tracing the visible outline of a sprite, for colliders that follow what the player sees.
//
// The alpha channel is sampled at pixel centres and contoured with marching squares, with
// crossings placed by linear interpolation so that soft (anti-aliased) edges land where they
// look. Each separate blob gives its own ring. Holes inside a blob are not traced: a collider
// filled across a hole behaves the same for everything that hits it from outside. Where two
// blobs touch only diagonally (a saddle), they are joined into one. Rings are then simplified
// (Ramer–Douglas–Peucker) and returned counter-clockwise in world units around the pivot, y up.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/geometry/ConvexSafety.h"
#include "platform/geometry/Image.h"
#include "platform/geometry/PixelMapping.h"
#include "platform/geometry/Polygon.h"

namespace sy {

struct OutlineOptions {
    PixelMapping mapping;                // pixels per unit and pivot (normalised, bottom-left)
    std::uint8_t alphaThreshold = 128;   // a pixel is solid when its alpha >= this (0 acts as 1)
    float tolerance = 0.01f;             // simplification tolerance in world units; 0 keeps all
    float minBlobPixels = 4.0f;          // blobs enclosing less area (in pixels²) are specks
};

// The simplified outer outlines of every blob in the image; empty for an invalid image or a
// non-positive pixelsPerUnit. Each ring is simple: where simplifying at the given tolerance
// would make a ring cross itself, that ring is simplified less. About 0.1 ms for 256x256.
std::vector<Polygon> traceOutlines(const Image& image, const OutlineOptions& options = {});

// traceOutlines followed by decomposeConvex on every ring: convex pieces ready for a polygon
// collider, each passing isBox2DSafeConvex.
std::vector<Polygon> fitOutlineConvexPieces(const Image& image, const OutlineOptions& options = {},
                                            int maxVertices = kMaxPolygonVertices);

}  // namespace sy
