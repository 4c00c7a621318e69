// Culling ahead of the world matrix. A moving body's matrix is stale at every frame, and most of
// a big field lies outside the view, so computing each renderer's matrix (a rotation from its
// angles and a product with its parent's) only to learn that it is off-screen was most of what
// drawing a field cost. This test reads the local poses up to the root instead: no rotation is
// computed, only the root's matrix (one per tree, and rarely stale) is used.
#pragma once

namespace sy {

class SceneObject;
struct Rect;

// True when every point within `reach` of `object`'s origin (a distance in the object's own
// units, so its scale applies) lies outside `view` (world units, as CameraView::worldBounds) for
// certain, whatever the rotations in between. False when it may be seen, for an object without a
// parent (its own matrix is as cheap as this test), and whenever the numbers say nothing for
// certain (NaN or infinities): the caller then decides from the exact matrix. Rounding is allowed
// for generously, so nothing the exact test would draw is ever dropped.
bool surelyOutside(const SceneObject& object, float reach, const Rect& view);

}  // namespace sy
