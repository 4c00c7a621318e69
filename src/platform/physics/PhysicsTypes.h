// Registers the physics behaviour types for scene files: RigidBody, BoxCollider, CircleCollider,
// PolygonCollider, HingeJoint, WheelJoint, DistanceJoint and PointEffector. Safe to call twice.
#pragma once

namespace sy {

void registerPhysicsTypes();

}  // namespace sy
