/*
 * Pans the camera by comparing the world point grabbed at touch-down with the one now under the
 * pointer. Each update handles touch-down, then the held drag, then release, with mDragging
 * carrying the state between frames.
 */
#include "sandbox/CameraPin.h"

#include "platform/core/Reflect.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/ui/UiSystem.h"

namespace sy {

void CameraPin::reflect(TypeBuilder<CameraPin>& t) {
    t.field("mDragPos", &CameraPin::mDragPos);
    t.field("mDragging", &CameraPin::mDragging);
}

void CameraPin::onStart() { SetCamera(Camera::main()); }

void CameraPin::SetCamera(Camera* camera) { mCamera.reset(camera); }

Vec3 CameraPin::worldUnderPointer(const Camera& cam) const {
    const Vec2 p = input().pointerPosition();
    return cam.screenToWorld({p.x, p.y, 0});
}

void CameraPin::onUpdate() {
    if (!IsCameraPanning) {
        // Dropping the drag here means panning needs a new touch-down once it is allowed again.
        mDragging = false;
        return;
    }
    if (isPointerOverUi()) return;
    Camera* cam = mCamera.get();
    if (!cam) return;
    const Input& in = input();
    if (in.pointerWentDown()) {
        mDragPos = worldUnderPointer(*cam);
        mDragging = true;
    }
    if (in.pointerHeld() && mDragging) {
        const Vec3 p = worldUnderPointer(*cam);
        SceneObject& c = cam->object();
        const Vec3 at = c.position();
        // With the grabbed point at x = 3 and the pointer now over x = 5, a camera at x = 10 moves
        // to 8. The depth is kept.
        c.setPosition({mDragPos.x - p.x + at.x, mDragPos.y - p.y + at.y, at.z});
    }
    if (in.pointerWentUp()) mDragging = false;
}

}  // namespace sy
