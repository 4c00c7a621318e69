/*
 * Turns the joint's distance settings into a Box2D distance joint. The setters store a value first
 * and then push it into the live joint, if there is one; otherwise create reads the stored fields
 * when the world builds the joint. Only switching on automatic measuring forces a rebuild, since
 * the measuring happens in create.
 */
#include "platform/physics/DistanceJoint.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/PhysicsInternal.h"

namespace sy {

void DistanceJoint::setDistance(float distance) {
    if (!finite(distance) || distance < 0 || distance > kMaxCoordinate) {
        log::error("DistanceJoint on '", object().path(), "': distance ", distance, " refused");
        return;
    }
    distance_ = distance;
    applyLive();
}

void DistanceJoint::setAutoConfigureDistance(bool on) {
    // Switching it off keeps the last measured distance, so nothing needs rebuilding.
    const bool turnedOn = on && !autoConfigureDistance_;
    autoConfigureDistance_ = on;
    if (turnedOn) rebuild();
}

void DistanceJoint::setMaxDistanceOnly(bool on) {
    maxDistanceOnly_ = on;
    applyLive();
}

void DistanceJoint::applyLive() {
    if (!joint_) return;
    releaseBodies();
    auto* j = static_cast<b2DistanceJoint*>(joint_);
    const float length = std::max(distance_, b2_linearSlop);
    // From length 2 to 5, setting the minimum first would clamp it to the old maximum of 2.
    j->SetLength(length);
    // Box2D keeps min <= max: open the range before narrowing it.
    j->SetMaxLength(kMaxCoordinate);
    j->SetMinLength(maxDistanceOnly_ ? 0.0f : length);
    j->SetMaxLength(length);
    j->GetBodyA()->SetAwake(true);
    j->GetBodyB()->SetAwake(true);
}

b2Joint* DistanceJoint::create(b2World& world, b2Body* a, b2Body* b, Vec2 worldA, Vec2 worldB) {
    // Overwrites any distance set earlier; anchors that coincide measure 0, which the slop below
    // raises to a usable length.
    if (autoConfigureDistance_) distance_ = glm::length(worldB - worldA);
    if (!finite(distance_) || distance_ > kMaxCoordinate) distance_ = 1;
    const float length = std::max(distance_, b2_linearSlop);
    b2DistanceJointDef def;
    def.bodyA = a;
    def.bodyB = b;
    def.localAnchorA = a->GetLocalPoint(toB2(worldA));
    def.localAnchorB = b->GetLocalPoint(toB2(worldB));
    def.length = length;
    // A rope: no lower limit to speak of; a rod: both limits at the length. With no stiffness
    // Box2D treats the limits as hard.
    def.minLength = maxDistanceOnly_ ? 0.0f : length;
    def.maxLength = length;
    def.stiffness = 0;
    def.damping = 0;
    def.collideConnected = enableCollision_;
    return world.CreateJoint(&def);
}

}  // namespace sy
