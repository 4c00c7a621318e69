/*
 * Computes a position from the time since the scene was loaded and moves the object there. onStart
 * fixes the centre that positionAt adds its offsets to, and onUpdate skips the move when
 * positionAt refuses the result.
 */
#include "sandbox/tanmove.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Reflect.h"

namespace sy {

void tanmove::reflect(TypeBuilder<tanmove>& t) {
    t.field("Distance", &tanmove::Distance);
    t.field("MovementFrequency", &tanmove::MovementFrequency);
    t.field("Moveposition", &tanmove::Moveposition);
    t.field("startPosition", &tanmove::startPosition);
}

void tanmove::onStart() {
    // Replaces a startPosition that was set through reflection.
    startPosition = object().localPosition();
    Moveposition = startPosition;
}

bool tanmove::positionAt(double t, Vec3& out) const {
    const float ft = static_cast<float>(t);
    out.x = startPosition.x + std::tan(ft * MovementFrequency.x) * Distance.x;
    out.y = startPosition.y + std::tan(ft * MovementFrequency.y) * Distance.y;
    out.z = startPosition.z + std::sin(ft * MovementFrequency.z) * Distance.z;
    // A far-off value is as useless as an infinite one: physics refuses it and logs.
    constexpr float kFar = 1e6f;
    // At frequency 1 the float nearest a quarter turn has a tangent near -2.3e7, finite but
    // refused at distance 1. By then out is already overwritten, so the caller must not use it.
    return std::isfinite(out.x) && std::isfinite(out.y) && std::isfinite(out.z) && std::fabs(out.x) < kFar &&
           std::fabs(out.y) < kFar && std::fabs(out.z) < kFar;
}

void tanmove::onUpdate() {
    const Clock& c = time();
    Vec3 p;
    if (!positionAt(c.time - c.sceneLoadTime, p)) return;
    Moveposition = p;
    object().setLocalPosition(p);
}

}  // namespace sy
