// The collider a tap landed on this frame, found once per frame and shared by every selector in
// the scene: the same answer for all, and one point query however many bodies can be tapped.
#pragma once

namespace sy {

class Collider;

// The topmost collider under the primary pointer if it went down this frame, else nullptr.
Collider* tappedCollider();

}  // namespace sy
