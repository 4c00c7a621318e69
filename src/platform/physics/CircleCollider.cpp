/*
 * Keeps a circle's radius and supplies it to the collider base as one piece; a non-finite radius
 * is logged and refused.
 */
#include "platform/physics/CircleCollider.h"

#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

namespace sy {

void CircleCollider::setRadius(float radius) {
    if (!std::isfinite(radius)) {
        log::error("CircleCollider on '", object().path(), "': radius ", radius, " refused");
        return;
    }
    radius_ = radius;
    shapeChanged();
}

void CircleCollider::localShape(std::vector<ShapePiece>& out) const {
    ShapePiece p;
    p.circle = true;
    p.center = offset_;
    // A negative radius counts by its magnitude, so -0.5 acts as 0.5.
    p.radius = std::fabs(radius_);
    out.push_back(std::move(p));
}

}  // namespace sy
