/*
 * Ties a point effector's enabled time to the physics world that was current when it was enabled,
 * and checks the numbers that shape its push.
 */
#include "platform/physics/PointEffector.h"

#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/PhysicsInternal.h"

namespace sy {

std::vector<std::pair<EffectorForceMode, const char*>> enumNames(EffectorForceMode) {
    return {{EffectorForceMode::Constant, "Constant"},
            {EffectorForceMode::InverseLinear, "InverseLinear"},
            {EffectorForceMode::InverseSquared, "InverseSquared"}};
}

PointEffector::~PointEffector() {
    if (world_) world_->impl().removeEffector(*this);
}

void PointEffector::onEnable() {
    if (PhysicsWorld* w = PhysicsWorld::current()) w->impl().addEffector(*this);
}

void PointEffector::onDisable() {
    // Goes through world_ rather than PhysicsWorld::current(), as another world may have become
    // current since onEnable.
    if (world_) world_->impl().removeEffector(*this);
}

void PointEffector::setForceMagnitude(float force) {
    // NaN compares false with any limit, so it needs the isfinite test; fabs bounds inward
    // (negative) forces equally.
    if (!std::isfinite(force) || std::fabs(force) > kMaxForce) {
        log::error("PointEffector on '", object().path(), "': force ", force, " refused");
        return;
    }
    forceMagnitude_ = force;
}

void PointEffector::setDistanceScale(float scale) {
    if (!std::isfinite(scale) || scale <= 0 || scale > kMaxCoordinate) {
        log::error("PointEffector on '", object().path(), "': distance scale ", scale, " refused");
        return;
    }
    distanceScale_ = scale;
}

}  // namespace sy
