#include "platform/core/Math.h"

#include <cmath>

namespace sy {

Quat quatFromEuler(const Vec3& d) {
    // The common 2D case, a turn about z alone: the same quaternion without two idle sin/cos
    // pairs (angleAxis of 0 is exactly the identity), for the physics write-back of every body.
    if (d.x == 0 && d.y == 0) return glm::angleAxis(d.z * kDegToRad, Vec3(0, 0, 1));
    const Quat qx = glm::angleAxis(d.x * kDegToRad, Vec3(1, 0, 0));
    const Quat qy = glm::angleAxis(d.y * kDegToRad, Vec3(0, 1, 0));
    const Quat qz = glm::angleAxis(d.z * kDegToRad, Vec3(0, 0, 1));
    return qy * qx * qz;
}

float wrapDegrees(float degrees) {
    float w = std::fmod(degrees, 360.0f);
    if (w < 0) w += 360.0f;
    // fmod of a tiny negative number can round up to exactly 360.
    return w >= 360.0f ? 0.0f : w;
}

Vec3 eulerFromQuat(const Quat& qIn) {
    // Matrix of R = Ry * Rx * Rz; m[col][row] in glm.
    const glm::mat3 m = glm::mat3_cast(glm::normalize(qIn));
    // Row 1, column 2 of R is -sin(x).
    const float sx = -m[2][1];
    float x, y, z;
    if (std::fabs(sx) < 0.9999f) {
        x = std::asin(sx);
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Gimbal lock: x is +-90 degrees and y and z spin about the same axis; put it all in y.
        x = sx > 0 ? 1.5707963f : -1.5707963f;
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0;
    }
    return {wrapDegrees(x * kRadToDeg), wrapDegrees(y * kRadToDeg), wrapDegrees(z * kRadToDeg)};
}

}  // namespace sy
