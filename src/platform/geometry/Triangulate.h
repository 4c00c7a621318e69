// Ear-clipping triangulation of a simple polygon, picking the best-shaped ear first, optionally
// improved by Delaunay edge flips, so that thin slivers appear only where the polygon is thin.
#pragma once

#include <array>
#include <span>
#include <vector>

#include "platform/core/Math.h"

namespace sy {

// Three indices into the triangulated ring, in counter-clockwise order (y up).
using Triangle = std::array<int, 3>;

enum class TriangleShape {
    // Diagonals flipped until no triangle's circumcircle holds a neighbour's far corner (the
    // constrained Delaunay triangulation): the largest smallest angle, the fewest slivers.
    Delaunay,
    // Ears as clipped. On a convex ring these fan out in long runs, which merge back into fewer
    // convex pieces than Delaunay triangles do.
    EarsAsClipped,
};

// Triangulates a simple ring of either winding without repeated points into n - 2 triangles.
// A corner that no ear can remove (which only happens when rounding makes a near-degenerate ring
// look self-touching) is dropped with its sliver instead of producing overlapping triangles, so
// the result can then cover slightly less than the ring. O(n²).
std::vector<Triangle> triangulate(std::span<const Vec2> ring,
                                  TriangleShape shape = TriangleShape::Delaunay);

}  // namespace sy
