// Ear-clipping triangulation of a simple polygon, picking the best-shaped ear first so that thin
// slivers appear only where the polygon itself is thin.
#pragma once

#include <array>
#include <span>
#include <vector>

#include "platform/core/Math.h"

namespace sy {

// Three indices into the triangulated ring, in counter-clockwise order (y up).
using Triangle = std::array<int, 3>;

// Triangulates a simple ring of either winding without repeated points into n - 2 triangles.
// A corner that no ear can remove (which only happens when rounding makes a near-degenerate ring
// look self-touching) is dropped with its sliver instead of producing overlapping triangles, so
// the result can then cover slightly less than the ring. O(n²).
std::vector<Triangle> triangulate(std::span<const Vec2> ring);

}  // namespace sy
