/*
 * Turns wheel, pinch and right-button drags into size changes and pans, applied to the rig while
 * it is active and to the main camera otherwise. Drags are measured from the pointer positions
 * stored in the previous frame, so the first frame of a gesture only records them.
 */
#include "sandbox/ViewGestures.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Reflect.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/VirtualCamera.h"

namespace sy {

void ViewGestures::reflect(TypeBuilder<ViewGestures>& t) {
    t.field("rig", &ViewGestures::rig);
    t.field("minSize", &ViewGestures::minSize);
    t.field("maxSize", &ViewGestures::maxSize);
    t.field("wheelStep", &ViewGestures::wheelStep);
}

namespace {
VirtualCamera* driving(const Ref<VirtualCamera>& rig) {
    VirtualCamera* r = rig.get();
    return r && r->isActiveAndEnabled() ? r : nullptr;
}
}  // namespace

float ViewGestures::size() const {
    if (VirtualCamera* r = driving(rig)) return r->orthographicSize;
    const Camera* cam = Camera::main();
    return cam ? cam->orthographicSize : 0;
}

// The main camera is written even while the rig drives, so a world() call later in the same frame
// already uses the new size. std::clamp needs minSize <= maxSize.
void ViewGestures::setSize(float s) {
    if (!std::isfinite(s)) return;
    s = std::clamp(s, minSize, maxSize);
    if (VirtualCamera* r = driving(rig)) r->orthographicSize = s;
    if (Camera* cam = Camera::main()) cam->orthographicSize = s;
}

Vec2 ViewGestures::world(Vec2 screen) const {
    const Camera* cam = Camera::main();
    if (!cam) return screen;
    const Vec3 w = cam->screenToWorld({screen.x, screen.y, 0});
    return {w.x, w.y};
}

void ViewGestures::pan(Vec2 by) {
    if (!std::isfinite(by.x) || !std::isfinite(by.y)) return;
    Camera* cam = Camera::main();
    if (VirtualCamera* r = driving(rig)) {
        // A view the player moves by hand follows nothing: the rig stays where it is put.
        r->Follow.reset();
        // Starts from what the main camera shows, not from where the rig stands, and keeps the
        // rig's own depth. The offset is subtracted: dragging by +2 moves a view at x 10 to 8.
        const Vec3 at = cam ? cam->object().position() : r->object().position();
        r->object().setPosition({at.x - by.x, at.y - by.y, r->object().position().z});
        r->snap();
    } else if (cam) {
        const Vec3 at = cam->object().position();
        cam->object().setPosition({at.x - by.x, at.y - by.y, at.z});
    }
}

void ViewGestures::onUpdate() {
    const Input& in = input();
    // The power makes notches compound and reverse exactly: at 0.1, one notch takes 20 to 18 and
    // the opposite notch brings it back.
    if (in.wheel() != 0) setSize(size() * std::pow(1 - wheelStep, in.wheel()));

    if (in.pointerHeld(0) && in.pointerHeld(1)) {
        const Vec2 a = in.pointerPosition(0), b = in.pointerPosition(1);
        const float d = glm::length(a - b);
        const Vec2 mid = (a + b) * 0.5f;
        // Distances of 1 or less are skipped to keep the ratio sane. Fingers spreading from 100 to
        // 200 halve the size. The pan comes first, so both midpoints are converted at the same
        // zoom.
        if (pinching_ && pinchDistance_ > 1 && d > 1) {
            const Vec2 before = world(pinchMid_);
            pan(world(mid) - before);
            setSize(size() * pinchDistance_ / d);
        }
        pinching_ = true;
        pinchDistance_ = d;
        pinchMid_ = mid;
    } else {
        pinching_ = false;
    }

    if (in.rightButtonWentDown()) {
        rightDragging_ = true;
        rightLast_ = in.pointerPosition(0);
    }
    if (rightDragging_ && in.rightButtonHeld()) {
        const Vec2 now = in.pointerPosition(0);
        if (now != rightLast_) pan(world(now) - world(rightLast_));
        rightLast_ = now;
    }
    if (!in.rightButtonHeld()) rightDragging_ = false;
}

}  // namespace sy
