/*
 * Keeps a rectangle's size and supplies it to the collider base as a single four-cornered piece; a
 * non-finite size is logged and the old one stays.
 */
#include "platform/physics/BoxCollider.h"

#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

namespace sy {

void BoxCollider::setSize(Vec2 size) {
    if (!std::isfinite(size.x) || !std::isfinite(size.y)) {
        log::error("BoxCollider on '", object().path(), "': size (", size.x, ", ", size.y, ") refused");
        return;
    }
    size_ = size;
    shapeChanged();
}

void BoxCollider::localShape(std::vector<ShapePiece>& out) const {
    // Absolute values keep the corners counter-clockwise: a size of (-2, 1) gives halves 1 and
    // 0.5.
    const float hx = std::fabs(size_.x) * 0.5f, hy = std::fabs(size_.y) * 0.5f;
    ShapePiece p;
    p.points = {offset_ + Vec2(-hx, -hy), offset_ + Vec2(hx, -hy), offset_ + Vec2(hx, hy), offset_ + Vec2(-hx, hy)};
    p.rect = true;
    p.center = offset_;
    p.half = {hx, hy};
    out.push_back(std::move(p));
}

}  // namespace sy
