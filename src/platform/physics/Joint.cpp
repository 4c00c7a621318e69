// Joints: the behaviour's common settings, then the world's building and removal of Box2D
// joints. Building waits until both bodies exist in the world.
#include "platform/physics/Joint.h"

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/PhysicsInternal.h"

namespace sy {

// --- behaviour ---

Joint::~Joint() {
    if (world_) world_->impl().removeJoint(*this);
}

void Joint::onEnable() {
    if (PhysicsWorld* w = PhysicsWorld::current()) w->impl().addJoint(*this);
}

void Joint::onDisable() {
    if (world_) world_->impl().removeJoint(*this);
}

void Joint::rebuild() {
    if (!world_) return;
    world_->impl().destroyJoint(*this);
    world_->impl().queueJoint(*this);
}

void Joint::setConnectedBody(RigidBody* body) {
    connectedBody_.reset(body);
    rebuild();
}

void Joint::setAnchor(Vec2 anchor) {
    if (!finite(anchor)) {
        log::error("Joint on '", object().path(), "': anchor refused (not finite)");
        return;
    }
    anchor_ = anchor;
    rebuild();
}

void Joint::setConnectedAnchor(Vec2 anchor) {
    if (!finite(anchor)) {
        log::error("Joint on '", object().path(), "': connected anchor refused (not finite)");
        return;
    }
    connectedAnchor_ = anchor;
    rebuild();
}

void Joint::setAutoConfigureConnectedAnchor(bool on) {
    autoConfigureConnectedAnchor_ = on;
    rebuild();
}

void Joint::setEnableCollision(bool on) {
    enableCollision_ = on;
    rebuild();
}

RigidBody* Joint::attachedRigidbody() const { return object().get<RigidBody>(); }

// --- the world's side ---

void Joint::releaseBodies() {
    if (!joint_ || !world_) return;
    world_->impl().releaseBodiesOf(joint_);
}

void PhysicsWorldImpl::releaseBodiesOf(b2Joint* joint) {
    if (heldCount == 0) return;
    for (b2Body* b : {joint->GetBodyA(), joint->GetBodyB()})
        if (RigidBody* rb = rigidBodyOf(b); rb && rb->held_) release(*rb, true);
}

bool PhysicsWorldImpl::buildJoint(Joint& j) {
    if (j.joint_) return true;
    RigidBody* own = j.object().get<RigidBody>();
    if (!own || own->world_ != &owner) {
        if (!own && !j.reported_) {
            j.reported_ = true;
            log::error("Joint on '", j.object().path(), "' has no RigidBody on its object; it holds nothing");
        }
        return false;
    }
    if (!own->body_) return false;
    b2Body* other = ground;
    const SceneObject* otherObject = nullptr;
    if (j.connectedBody_.wasSet()) {
        // Set once: it holds only while that body is there (a severed limb lets go).
        RigidBody* cb = j.connectedBody_.get();
        if (!cb || !cb->body_) return false;
        if (cb == own) {
            if (!j.reported_) {
                j.reported_ = true;
                log::error("Joint on '", j.object().path(), "' is connected to its own body; it holds nothing");
            }
            return false;
        }
        other = cb->body_;
        otherObject = &cb->object();
    }
    const Vec2 worldA = planeAffine(j.object()).apply(j.anchor_);
    Vec2 worldB;
    if (j.autoConfigureConnectedAnchor_) {
        worldB = worldA;
        if (otherObject) {
            const PlaneAffine m = planeAffine(*otherObject);
            const float det = m.det();
            if (std::fabs(det) > 1e-12f) {
                const Vec2 d = worldA - Vec2(m.tx, m.ty);
                j.connectedAnchor_ = {(m.d * d.x - m.b * d.y) / det, (-m.c * d.x + m.a * d.y) / det};
            }
        } else {
            j.connectedAnchor_ = worldA;
        }
    } else {
        worldB = otherObject ? planeAffine(*otherObject).apply(j.connectedAnchor_) : j.connectedAnchor_;
    }
    if (!sane(worldA) || !sane(worldB)) {
        log::error("Joint on '", j.object().path(), "': its anchors are not finite or out of range; it holds nothing");
        return true;  // do not retry every step
    }
    // A joint on a body held still in a heap pulls on it: it moves again first.
    release(*own, true);
    if (RigidBody* rb = rigidBodyOf(other); rb && rb->held_) release(*rb, true);
    j.joint_ = j.create(world, own->body_, other, worldA, worldB);
    if (j.joint_) j.joint_->GetUserData().pointer = reinterpret_cast<uintptr_t>(&j);
    restGraphStale = true;
    return true;
}

void PhysicsWorldImpl::destroyJoint(Joint& j) {
    if (!j.joint_) return;
    b2Joint* joint = j.joint_;
    j.joint_ = nullptr;
    // What the joint held up (a figure on a rope) falls: a held body is let go first.
    releaseBodiesOf(joint);
    world.DestroyJoint(joint);  // wakes both bodies
    restGraphStale = true;
}

}  // namespace sy
