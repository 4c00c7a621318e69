// Breaking a shape into pieces, for sprites that shatter. The pieces are Voronoi-style cells
// around random seed points, each cut to the shape with a polygon intersection, so together
// they cover the shape exactly once: their areas add up to the shape's area.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/geometry/Polygon.h"

namespace sy {

// Cuts the region covered by `shape` (rings of either winding, read with the non-zero rule, as
// traceOutlines returns them; any hole is filled) into cells around `pieceCount` seed points (clamped to 1..256)
// scattered over it by a generator started from `seed`: the same input and seed always give the
// same pieces. The seeds are relaxed once towards their cells' centres so that pieces come out
// of similar size. A cell that straddles a gap in a concave shape yields one piece per side, so
// there can be more pieces than seeds. Pieces are counter-clockwise, simple and never overlap.
// Returns nothing when the shape has no area or holds a non-finite coordinate.
std::vector<Polygon> fractureCells(std::span<const Polygon> shape, int pieceCount,
                                   std::uint32_t seed);
std::vector<Polygon> fractureCells(std::span<const Vec2> polygon, int pieceCount,
                                   std::uint32_t seed);

}  // namespace sy
