// The swing the trigonometric movers share: start + amplitude x sin(t x frequency) per axis,
// with t the game time since the scene was loaded.
#pragma once

#include "platform/core/Math.h"

namespace sy {

double secondsSinceSceneLoad();
Vec3 sineSwing(const Vec3& start, const Vec3& amplitude, const Vec3& frequency, double t);

}  // namespace sy
