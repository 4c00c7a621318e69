// Ramer–Douglas–Peucker simplification of closed rings: keeps the fewest corners such that no
// dropped point lies farther than `tolerance` from the simplified outline.
#pragma once

#include <span>

#include "platform/geometry/Polygon.h"

namespace sy {

// `tolerance` is in the ring's own units (world units for outlines). A tolerance of 0 or less,
// or a ring of 3 points or fewer, is returned as given. Kept points lie on the ring, so along
// convex stretches the result runs inside it and encloses slightly less area (a circle of radius
// r loses about 4/3 x tolerance / r of its area). The result may self-intersect where
// the ring has features thinner than the tolerance; callers that need a simple ring check it.
Polygon simplifyRing(std::span<const Vec2> ring, float tolerance);

}  // namespace sy
