// Vector and colour types shared by every layer. World units are metres, y up; angles are
// degrees unless a name says radians.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/gtc/quaternion.hpp>

namespace sy {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Quat = glm::quat;

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    friend bool operator==(const Color&, const Color&) = default;
};

inline constexpr float kDegToRad = 0.017453292519943295f;
inline constexpr float kRadToDeg = 57.29577951308232f;

// Rotation from angles about x, y and z in degrees, applied z first, then x, then y.
Quat quatFromEuler(const Vec3& degrees);
// The inverse of quatFromEuler, each angle in [0, 360).
Vec3 eulerFromQuat(const Quat& q);
// Wraps an angle in degrees into [0, 360).
float wrapDegrees(float degrees);

// a + b held to the int range: orders and counts come from files and may sit at the limits.
constexpr int addSaturated(int a, int b) {
    const long long sum = static_cast<long long>(a) + b;
    return sum > 2147483647LL ? 2147483647 : sum < -2147483648LL ? static_cast<int>(-2147483648LL) : static_cast<int>(sum);
}

}  // namespace sy
