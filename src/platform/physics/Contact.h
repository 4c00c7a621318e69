// What a solid contact hook receives. The engine builds one per collider and side after the
// physics step in which the two colliders began to touch; the data is transient: do not keep a
// pointer to it (or to its points) past the hook.
#pragma once

#include <vector>

#include "platform/core/Math.h"

namespace sy {

class Collider;
class RigidBody;
class SceneObject;

struct Contact {
    // The other collider, its scene object and the rigid body it belongs to (nullptr when it
    // has none, i.e. it is static). These stay valid until the end of the frame even when the
    // other object was destroyed by an earlier hook of the same step.
    Collider* collider = nullptr;
    SceneObject* object = nullptr;
    RigidBody* rigidbody = nullptr;
    // This side's collider (the one whose object, or body object, receives the hook).
    Collider* ownCollider = nullptr;
    // World points where the two began to touch, in world units: every point of every convex
    // piece of the pair that began touching in that step (one to a few).
    std::vector<Vec2> points;
    // Unit vector from this side toward the other, in world space.
    Vec2 normal{0, 0};
    // Velocity of the other side relative to this one at the first point, world units per second.
    Vec2 relativeVelocity{0, 0};
};

}  // namespace sy
