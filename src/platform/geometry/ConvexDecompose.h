// Splitting a polygon into convex pieces small enough for the physics engine: the polygon is
// triangulated (ear clipping, then Delaunay flips for concave rings so that pieces come out
// round rather than as long splinters), then neighbouring triangles are merged back into convex
// pieces, longest diagonal first (Hertel–Mehlhorn: drop a diagonal whenever both of its ends
// stay convex) while a piece has at most `maxVertices` corners.
#pragma once

#include <span>
#include <vector>

#include "platform/geometry/ConvexSafety.h"
#include "platform/geometry/Polygon.h"

namespace sy {

// Corners closer than this to the line through their neighbours are treated as straight, in
// world units. Far below anything visible, and well below the weld distance.
inline constexpr float kCollinearTolerance = 1e-4f;

// Convex pieces covering a simple polygon of either winding, concave allowed. Every piece is
// counter-clockwise, has at most `maxVertices` corners (clamped to 3..kMaxPolygonVertices) and
// passes isBox2DSafeConvex; pieces that would not (slivers thinner than kMinPieceThickness,
// specks under kMinPieceArea) are left out, so their area is missing from the result.
// Returns nothing for fewer than 3 points, a NaN or infinite coordinate, or a polygon whose
// area is under kMinPieceArea. A self-intersecting ring is first resolved into simple rings
// (non-zero fill); any hole that this leaves is filled rather than cut out.
std::vector<Polygon> decomposeConvex(std::span<const Vec2> polygon,
                                     int maxVertices = kMaxPolygonVertices);

}  // namespace sy
