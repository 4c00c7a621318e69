// Projection of scene transforms onto the physics plane (see PhysicsInternal.h).
#include <glm/gtc/quaternion.hpp>

#include "platform/core/SceneObject.h"
#include "platform/physics/PhysicsInternal.h"

namespace sy {

PlaneAffine PlaneAffine::then(const PlaneAffine& o) const {
    PlaneAffine r;
    r.a = o.a * a + o.b * c;
    r.b = o.a * b + o.b * d;
    r.c = o.c * a + o.d * c;
    r.d = o.c * b + o.d * d;
    r.tx = o.a * tx + o.b * ty + o.tx;
    r.ty = o.c * tx + o.d * ty + o.ty;
    return r;
}

bool PlaneAffine::near(const PlaneAffine& o, float eps) const {
    auto close = [eps](float x, float y) { return std::fabs(x - y) <= eps * (1.0f + std::fabs(x)); };
    return close(a, o.a) && close(b, o.b) && close(c, o.c) && close(d, o.d) && close(tx, o.tx) && close(ty, o.ty);
}

PlaneAffine planeAffine(const SceneObject& object) {
    // glm is column-major: m[column][row]. The plane z = 0 maps through columns 0, 1 and 3.
    const glm::mat4& m = object.localToWorld();
    return {m[0][0], m[1][0], m[0][1], m[1][1], m[3][0], m[3][1]};
}

PlaneAffine inverseFrame(Vec2 p, float angle) {
    const float c = std::cos(angle), s = std::sin(angle);
    return {c, s, -s, c, -(c * p.x + s * p.y), -(-s * p.x + c * p.y)};
}

PlanePose planePose(const SceneObject& object) {
    PlanePose pose;
    const Vec3 p = object.position();
    pose.position = {p.x, p.y};
    const Quat q = object.rotation();
    const Vec3 e = eulerFromQuat(q);
    // The sign of the rotation's projection onto the plane: negative when a rotation about x
    // or y turned the plane over (a y angle of 180), which mirrors both shapes and turning.
    const glm::mat3 r = glm::mat3_cast(q);
    const float det = r[0][0] * r[1][1] - r[1][0] * r[0][1];
    pose.mirror = det < -1e-6f ? -1.0f : 1.0f;
    pose.angle = pose.mirror * e.z * kDegToRad;
    pose.tilt = {e.x, e.y};
    return pose;
}

float unwrapNear(float angle, float near) {
    constexpr float kTurn = 6.28318530718f;
    const float turns = std::round((near - angle) / kTurn);
    return angle + turns * kTurn;
}

}  // namespace sy
