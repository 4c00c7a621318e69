// What the three drag behaviours share: the touch-down bookkeeping and the follow step, both in
// the main camera's terms (screen pixels, bottom-left origin, and world units).
#pragma once

#include "platform/core/Math.h"

namespace sy {

class SceneObject;

namespace drag {

// The pointer as a screen point with z = 0.
Vec3 pointer();
// Touch-down on `moved`: fills the pointer at touch-down, the screen point of the moved object
// (its z is the depth every later conversion uses) and the offset from the touched world
// point. False without a main camera (nothing is recorded).
bool begin(const SceneObject& moved, Vec3& oldMouse, Vec3& screenPoint, Vec3& offset);
// Where the moved object goes for the pointer now: the world point under it plus the offset.
// False without a main camera.
bool follow(const Vec3& screenPoint, const Vec3& offset, Vec3& out);
// Stops every body at or below `root`: a held object must not gather speed from gravity while
// the finger holds it, or it would shoot off when let go.
void stopBodies(SceneObject& root);

}  // namespace drag
}  // namespace sy
