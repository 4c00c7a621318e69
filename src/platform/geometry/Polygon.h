// Plain polygons: a ring of points, the last joined back to the first (no repeated closing point).
// World space is y up, so a counter-clockwise ring has a positive signed area. Everything here
// works on any container of points through std::span and allocates only for its result.
#pragma once

#include <span>
#include <vector>

#include "platform/core/Math.h"

namespace sy {

using Polygon = std::vector<Vec2>;

// The enclosed area with sign: positive for counter-clockwise rings, negative for clockwise, 0 below 3 points.
float signedArea(std::span<const Vec2> ring);
inline float area(std::span<const Vec2> ring) {
    const float a = signedArea(ring);
    return a < 0 ? -a : a;
}
inline bool isCounterClockwise(std::span<const Vec2> ring) { return signedArea(ring) > 0; }
// Reverses a clockwise ring in place; a counter-clockwise or degenerate one is left alone.
void makeCounterClockwise(Polygon& ring);

// The centre of mass of the enclosed area; the mean of the points when the area is (near) zero.
Vec2 centroid(std::span<const Vec2> ring);

// True when the point lies inside the ring (even-odd rule). Points exactly on an edge may go either
// way, but consistently: of two rings sharing that edge, exactly one claims the point.
bool containsPoint(std::span<const Vec2> ring, Vec2 point);

// True when the ring has at least 3 points and no two edges meet except neighbours at their
// shared corner (touching, overlapping and zero-length edges all count as not simple). O(n²).
bool isSimple(std::span<const Vec2> ring);

// True when the ring is a convex polygon of either winding: every turn goes the same way (a turn
// whose corner lies within `tolerance` of the line through its neighbours counts as straight),
// it winds around once, and it encloses area.
bool isConvex(std::span<const Vec2> ring, float tolerance = 0.0f);

// True when every coordinate is a finite number.
bool allFinite(std::span<const Vec2> points);

// Drops points closer than `weldDistance` to the point kept before them (the ring's closing edge
// included), keeping the first of each cluster.
Polygon removeDuplicatePoints(std::span<const Vec2> ring, float weldDistance);

// Drops corners that lie within `tolerance` of the line through their neighbours, which also
// removes zero-width spikes. May return fewer than 3 points when the ring collapses.
Polygon removeCollinearPoints(std::span<const Vec2> ring, float tolerance);

// Both of the above; empty when the input holds a non-finite number or collapses below 3 points.
Polygon cleanPolygon(std::span<const Vec2> ring, float weldDistance, float collinearTolerance);

}  // namespace sy
