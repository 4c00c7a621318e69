// A rigid body: makes its object, and every collider at or below it that has no nearer body,
// move as one under physics. Units: world units (metres), seconds, kilograms; rotations in
// degrees, angular velocity in degrees per second, torque in newton metres.
//
// The body's position is its object's world position projected onto the plane; its angle is
// the object's world z angle (negated while the object's x or y rotation mirrors it, so a body
// turning counter-clockwise also looks counter-clockwise). After each step the body writes its
// pose back to the object's transform; code that moves the transform moves the body.
//
// Settings written between steps take effect at once where Box2D allows and at the next step
// otherwise. Forces, impulses and torques are queued and added at the start of the next step,
// as one step's worth in ForceMode::Force. Non-finite or absurd values are refused and logged.
#pragma once

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"

class b2Body;

namespace sy {

template <class>
class TypeBuilder;
class Collider;
class PhysicsWorld;
struct PhysicsWorldImpl;

// Static bodies never move by physics; kinematic ones move only by their velocity and are not
// pushed by anything; dynamic ones fall, collide and are pushed.
enum class BodyType { Dynamic, Kinematic, Static };
std::vector<std::pair<BodyType, const char*>> enumNames(BodyType);

// Continuous bodies are swept along their path each step so that small fast ones (thrown
// knives, arrows) do not pass through thin walls.
enum class CollisionDetection { Discrete, Continuous };
std::vector<std::pair<CollisionDetection, const char*>> enumNames(CollisionDetection);

// Force: the amount is a force applied over one physics step (velocity change F / m × dt).
// Impulse: the amount is an impulse (velocity change F / m).
enum class ForceMode { Force, Impulse };

class RigidBody : public Behaviour {
public:
    static void reflect(TypeBuilder<RigidBody>& t);
    ~RigidBody() override;

    void onEnable() override;
    void onDisable() override;
    void onHierarchyChanged() override;

    // --- settings ---
    BodyType bodyType() const { return bodyType_; }
    void setBodyType(BodyType type);
    bool isKinematic() const { return bodyType_ == BodyType::Kinematic; }
    // true: kinematic; false: dynamic (how a frozen ragdoll is released).
    void setKinematic(bool kinematic);
    // A body that is not simulated takes no part in physics at all: no motion, no contacts, no
    // triggers, invisible to queries. Its transform can still be moved.
    bool simulated() const { return simulated_; }
    void setSimulated(bool simulated);
    // Multiplies gravity for this body; negative values pull it upward (balloons).
    float gravityScale() const { return gravityScale_; }
    void setGravityScale(float scale);
    // Kilograms, whatever the size of the colliders (unless useAutoMass).
    float mass() const;
    void setMass(float kilograms);
    // Mass from the colliders' areas times their densities instead of `mass`.
    bool useAutoMass() const { return useAutoMass_; }
    void setUseAutoMass(bool useAutoMass);
    float linearDrag() const { return linearDrag_; }
    void setLinearDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void setAngularDrag(float drag);
    bool freezeRotation() const { return freezeRotation_; }
    void setFreezeRotation(bool freeze);
    CollisionDetection collisionDetection() const { return collisionDetection_; }
    void setCollisionDetection(CollisionDetection mode);

    // --- state ---
    Vec2 position() const;
    // Degrees, not wrapped: a body that turned twice reads 720.
    float rotation() const;
    // Teleports the body and its object now.
    void setPosition(Vec2 position);
    void setRotation(float degrees);
    // Reaches the position or rotation at the next step: a kinematic body moves there with the
    // velocity that takes it there (pushing what is in the way), any other body is placed there.
    void movePosition(Vec2 position);
    void moveRotation(float degrees);
    Vec2 velocity() const;
    void setVelocity(Vec2 velocity);
    float angularVelocity() const;  // degrees per second, counter-clockwise positive
    void setAngularVelocity(float degreesPerSecond);
    void addForce(Vec2 force, ForceMode mode = ForceMode::Force);
    void addForceAtPosition(Vec2 force, Vec2 worldPoint, ForceMode mode = ForceMode::Force);
    void addTorque(float torque, ForceMode mode = ForceMode::Force);
    bool isAwake() const;
    void wakeUp();
    void sleep();
    Vec2 worldCenterOfMass() const;
    // Rotational inertia about the centre of mass, kg·m².
    float inertia() const;
    // Colliders that currently belong to this body.
    const std::vector<Collider*>& attachedColliders() const;
    // True once the body exists in a physics world (enabled, active, and a world is current).
    bool inWorld() const;
    // A hint that the body's type, drag and queued pushes are read soon (a behaviour that pushes
    // it at every frame asks a little before). Changes nothing.
    void prefetchPushState() const { __builtin_prefetch(&writtenAt_); }

private:
    friend struct PhysicsWorldImpl;
    friend class Collider;

    // Puts the body on the world's list for the next step (queued forces, moves, sweeps).
    void markPending();
    // A body held fixed in a heap moves again (with its figure) before code changes it.
    void release();
    bool hasPending() const;

    // --- reflected settings (the body type, collision detection and angular drag are with the
    // queued work) ---
    bool simulated_ = true;
    float gravityScale_ = 1;
    float mass_ = 1;
    bool useAutoMass_ = false;
    float linearDrag_ = 0;
    bool freezeRotation_ = false;

    // --- per-step state (PhysicsWorldImpl) ---
    // Read or written for every body at every step by the sync, the rest test and the
    // write-back: kept together in two cache lines of their own, so that each of those passes
    // brings in two lines per body and not five (the sync only the first, for a body nobody
    // moved).
    alignas(64) b2Body* body_ = nullptr;  // nullptr until built at the next sync
    // The object's local transform and parent as the body last left them: any difference means
    // code moved it. (Comparing the world transform version instead would make every write-back
    // recompute the object's matrix, which rendering does once a frame anyway.)
    Vec3 stampPosition_{0, 0, 0};
    Vec3 stampEuler_{0, 0, 0};
    const SceneObject* stampParent_ = nullptr;
    uint64_t stampParentVersion_ = 0;  // the parent's transform version at the stamp
    // Pose last matched with the object: position, Box2D angle (radians), mirror (-1 while the
    // object's x/y rotation mirrors the plane) and the object's world x/y angles in degrees.
    float mirror_ = 1;
    // Raised by the object at every write of its local transform or parent since the stamp
    // (SceneObject::watchLocalWrites): while it is down, and no ancestor moved, the sync knows
    // the body was not moved from this line alone. A second body on one object cannot watch it
    // and compares at every step.
    bool localWritten_ = true;
    bool watching_ = false;
    // Held fixed in a big heap (PhysicsSettings::heapSleepBodies): its Box2D body is static
    // while bodyType_ stays what it is. Counts as asleep.
    bool held_ = false;
    // Pushed by code (a queued force or torque) in the rest window under way, and in the last
    // whole one: a body that something keeps pushing is not held, even where it cannot move.
    bool pushedInWindow_ = false;
    bool pushedLastWindow_ = false;
    // While bodies are held: whether the body was faster than heapWakeSpeed at the last step's
    // check, and whether it came near a held body since (a new Box2D contact with one, or a
    // jointed neighbour held). A fast body looks for held bodies among its contacts only when
    // it turns fast or came near one: the contacts it had were looked at then.
    bool fastLastStep_ = false;
    bool nearHeld_ = false;
    // The second line: what the write-back and the rest test read besides.
    alignas(64) Vec3 stampScale_{1, 1, 1};
    Vec2 posePosition_{0, 0};
    float poseAngle_ = 0;
    Vec2 tilt_{0, 0};
    // The rest test (PhysicsSettings::restDistance): seconds since the window began at
    // restPosition_ and restAngle_ (radians), -1 before the first; whether the last whole
    // window found the body at rest.
    float restClock_ = -1;
    Vec2 restPosition_{0, 0};
    float restAngle_ = 0;
    bool resting_ = false;
    // Set for one step when the body moves fast enough to be swept (PhysicsWorldImpl::markFastBodies).
    bool fastThisStep_ = false;
    // Pose at the start of the step, for the swept test of continuous bodies.
    Vec2 sweepStart_{0, 0};
    float sweepStartAngle_ = 0;

    // --- world bookkeeping and queued work (PhysicsWorldImpl) ---
    // A third line: what a behaviour that pushes the body at every step (Balance) and the
    // step's pass over the pushed bodies read and write, where nothing rarer is queued.
    alignas(64) long long writtenAt_ = -1;  // the world's step count when the write-back last wrote the object
    PhysicsWorld* world_ = nullptr;   // the world it is registered with, or nullptr
    int slot_ = -1;                   // index in the world's body list
    int depth_ = 0;                   // ancestors; bodies are written parents first
    bool queued_ = false;             // waiting in the world's build queue
    bool listed_ = false;             // in the world's list of bodies with work for the next step
    bool massDirty_ = false;
    bool rarePending_ = false;        // forces at points or a move are queued too (below)
    BodyType bodyType_ = BodyType::Dynamic;
    CollisionDetection collisionDetection_ = CollisionDetection::Discrete;
    float angularDrag_ = 0.05f;  // a setting, read with the torque it corrects
    // Queued until the next step (or until the body is built).
    Vec2 pendingForce_{0, 0};
    Vec2 pendingImpulse_{0, 0};
    float pendingTorque_ = 0;
    float pendingAngularImpulse_ = 0;

    std::vector<Collider*> colliders_;
    std::vector<std::pair<Vec2, Vec2>> pendingPointForces_;    // force, world point
    std::vector<std::pair<Vec2, Vec2>> pendingPointImpulses_;  // impulse, world point
    std::optional<Vec2> movePosition_;
    std::optional<float> moveRotation_;  // degrees
    Vec2 velocity_{0, 0};                // held while not built
    float angularVelocity_ = 0;          // degrees per second, held while not built
    bool sleepRequested_ = false;

    // Set for one step by a kinematic move: the velocity to put back after it.
    bool restoreVelocity_ = false;
    Vec2 savedVelocity_{0, 0};
    float savedAngularVelocity_ = 0;  // radians per second
};

}  // namespace sy
