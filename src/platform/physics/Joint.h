// Joints: constraints between the rigid body on their own object and a connected body, or the
// world when connectedBody was never set. Anchors are in local units of their objects
// (`connectedAnchor` is a world point when connected to the world).
//
// Joints are (re)built at the next physics step after they are enabled or after a setting that
// Box2D cannot change in place (bodies, anchors); motors, limits and lengths change at once.
// Disabling or switching off the joint lets go. A joint whose connected body was set but is gone
// or switched off lets go too, and holds again when that body comes back.
//
// Angles are those of the connected body relative to this body, counter-clockwise positive, in
// degrees, measured from how the two stood when the joint was built.
#pragma once

#include <utility>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

class b2Joint;
class b2Body;
class b2World;

namespace sy {

template <class>
class TypeBuilder;
template <class>
struct FieldList;
class PhysicsWorld;
class RigidBody;
struct PhysicsWorldImpl;

// A motor as a car gives it to a wheel: target speed in degrees per second and the most torque
// (newton metres) the motor may use to reach it.
struct JointMotor {
    float motorSpeed = 0;
    float maxMotorTorque = 10000;
    static void reflectRecord(FieldList<JointMotor>& f);
};

class Joint : public Behaviour {
public:
    ~Joint() override;

    void onEnable() override;
    void onDisable() override;

    // The body at the other end; nullptr means the world (a fixed point).
    RigidBody* connectedBody() const { return connectedBody_.get(); }
    void setConnectedBody(RigidBody* body);
    // Local point on this object where the joint holds.
    Vec2 anchor() const { return anchor_; }
    void setAnchor(Vec2 anchor);
    // Local point on the connected object (world point without one). While
    // autoConfigureConnectedAnchor is on it is worked out when the joint is built, so that it
    // lies where `anchor` lies at that moment, and reads back as such.
    Vec2 connectedAnchor() const { return connectedAnchor_; }
    void setConnectedAnchor(Vec2 anchor);
    bool autoConfigureConnectedAnchor() const { return autoConfigureConnectedAnchor_; }
    void setAutoConfigureConnectedAnchor(bool on);
    // Whether the two joined bodies still collide with each other (default false).
    bool enableCollision() const { return enableCollision_; }
    void setEnableCollision(bool on);

    // The rigid body on this joint's object.
    RigidBody* attachedRigidbody() const;
    // True while the joint holds in the physics world.
    bool isConnected() const { return joint_ != nullptr; }

protected:
    template <class T>
    static void reflectBase(TypeBuilder<T>& t);

    // Makes the Box2D joint between bodyA (own) and bodyB (connected, or the world's ground),
    // with both anchors given as world points.
    virtual b2Joint* create(b2World& world, b2Body* bodyA, b2Body* bodyB, Vec2 worldAnchorA, Vec2 worldAnchorB) = 0;
    // Asks for the joint to be built again at the next step.
    void rebuild();
    // Before a live setting changes: bodies held still in a heap move again, so that the
    // joint's new motor or limits act on them.
    void releaseBodies();

    b2Joint* joint_ = nullptr;  // nullptr while not holding

    Ref<RigidBody> connectedBody_;
    Vec2 anchor_{0, 0};
    Vec2 connectedAnchor_{0, 0};
    bool autoConfigureConnectedAnchor_ = true;
    bool enableCollision_ = false;

private:
    friend struct PhysicsWorldImpl;

    PhysicsWorld* world_ = nullptr;
    int slot_ = -1;
    bool queued_ = false;
    bool reported_ = false;  // a missing body was logged
};

}  // namespace sy
