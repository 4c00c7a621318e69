// Internal to platform/physics: included only by this module's .cpp files (it brings in Box2D).
// It holds the Box2D world and the bookkeeping that ties Box2D objects to our behaviours, and
// the plane maths shared by bodies, colliders and joints.
//
// Invariants the code keeps:
// - Box2D is never called while it steps; our callbacks only read and queue.
// - A fixture's user data is its Collider; a body's user data is its RigidBody, or 0 for the
//   ground and for colliders' own static bodies.
// - A registered component is in its world's list at `slot_`; a queued one is in the matching
//   queue once (`queued_`), and leaves it when it unregisters.
#pragma once

#include <box2d/b2_time_of_impact.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Contact.h"
#include "platform/physics/Joint.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/PointEffector.h"
#include "platform/physics/RigidBody.h"

namespace sy {

// --- limits at the Box2D boundary ---
// Largest coordinate we hand to Box2D, in world units: far outside any level, and well inside
// the range where float positions still resolve millimetres.
inline constexpr float kMaxCoordinate = 1e6f;
// Largest force, impulse or torque accepted; no push in the game comes near it, and above it
// a step's velocity would overflow in Box2D's squared-speed tests.
inline constexpr float kMaxForce = 1e9f;
// Largest speed accepted, world units per second (Box2D moves at most 2 units a step anyway).
inline constexpr float kMaxSpeed = 1e5f;
inline constexpr float kMaxMass = 1e9f;
inline constexpr float kMaxGravityScale = 1e4f;
// Smallest circle radius handed to Box2D: its collision tolerance.
inline constexpr float kMinRadius = 0.005f;

inline bool finite(float v) { return std::isfinite(v); }
inline bool finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }
inline bool sane(Vec2 p) { return finite(p) && std::fabs(p.x) <= kMaxCoordinate && std::fabs(p.y) <= kMaxCoordinate; }
inline b2Vec2 toB2(Vec2 v) { return {v.x, v.y}; }
inline Vec2 toVec(const b2Vec2& v) { return {v.x, v.y}; }

// Key of an unordered pair of collider ids.
inline uint64_t pairKey(uint32_t a, uint32_t b) {
    if (a > b) std::swap(a, b);
    return (static_cast<uint64_t>(a) << 32) | b;
}

// --- plane maths ---

// An affine map of the plane: x' = a x + b y + tx, y' = c x + d y + ty.
struct PlaneAffine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    Vec2 apply(Vec2 p) const { return {a * p.x + b * p.y + tx, c * p.x + d * p.y + ty}; }
    Vec2 linear(Vec2 p) const { return {a * p.x + b * p.y, c * p.x + d * p.y}; }
    float det() const { return a * d - b * c; }
    PlaneAffine then(const PlaneAffine& o) const;  // o ∘ this
    bool near(const PlaneAffine& o, float eps) const;
};

// The object's local plane (z = 0) mapped into the world plane: its world matrix projected.
PlaneAffine planeAffine(const SceneObject& object);
// World → frame of a body at `position` turned by `angle` radians.
PlaneAffine inverseFrame(Vec2 position, float angle);

// How a body sees its object: the projected world position, the angle in radians and whether
// the object's x/y rotation mirrors the plane (-1) or not (+1). The angle is the world z angle,
// negated when mirrored, so a counter-clockwise turn on screen is a counter-clockwise turn in
// Box2D either way.
struct PlanePose {
    Vec2 position{0, 0};
    float angle = 0;
    float mirror = 1;
    Vec2 tilt{0, 0};  // world x and y angles, degrees
};
PlanePose planePose(const SceneObject& object);
// `angle` moved by whole turns to lie within half a turn of `near`, so a teleport never turns
// a body (and the limits of its joints) by 360 degrees.
float unwrapNear(float angle, float near);

// --- events ---

struct PendingEvent {
    bool trigger = false;
    Collider* a = nullptr;  // nulled if the collider is deleted while events are pending
    Collider* b = nullptr;
    std::vector<Vec2> points;
    Vec2 normal{0, 0};            // from a toward b
    Vec2 relativeVelocity{0, 0};  // b's velocity relative to a's
};

struct PhysicsWorldImpl;

// Box2D body → index in a list of them, for walks over Box2D's contact graph that keep their
// own notes by index: an open-addressed table small enough to stay in the cache, where the
// body's user data and its RigidBody would be two misses each.
class BodySlots {
public:
    // From list[i] → i (null entries left out).
    void rebuild(const std::vector<b2Body*>& list) {
        size_t capacity = 16;
        while (capacity < 2 * list.size()) capacity *= 2;
        keys_.assign(capacity, nullptr);
        slots_.assign(capacity, -1);
        mask_ = capacity - 1;
        for (size_t i = 0; i < list.size(); ++i) {
            if (!list[i]) continue;
            size_t h = hash(list[i]);
            while (keys_[h] && keys_[h] != list[i]) h = (h + 1) & mask_;
            keys_[h] = list[i];
            slots_[h] = static_cast<int>(i);
        }
    }
    // The index of `b`, or -1 if it is not in the list.
    int find(const b2Body* b) const {
        if (keys_.empty()) return -1;
        for (size_t h = hash(b);; h = (h + 1) & mask_) {
            if (keys_[h] == b) return slots_[h];
            if (!keys_[h]) return -1;
        }
    }

private:
    size_t hash(const b2Body* b) const {
        return size_t((reinterpret_cast<uintptr_t>(b) >> 4) * 0x9E3779B97F4A7C15ull >> 20) & mask_;
    }
    std::vector<const b2Body*> keys_;  // null: free
    std::vector<int> slots_;
    size_t mask_ = 0;
};

// Every live world, the current one last (colliders leave all of them when deleted).
std::vector<PhysicsWorld*>& livePhysicsWorlds();

class WorldCallbacks final : public b2ContactListener, public b2ContactFilter, public b2DestructionListener {
public:
    explicit WorldCallbacks(PhysicsWorldImpl& w) : w_(w) {}
    void BeginContact(b2Contact* contact) override;
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
    void SayGoodbye(b2Joint* joint) override;
    void SayGoodbye(b2Fixture* fixture) override;

private:
    PhysicsWorldImpl& w_;
};

inline Collider* colliderOf(const b2Fixture* f) {
    return reinterpret_cast<Collider*>(const_cast<b2Fixture*>(f)->GetUserData().pointer);
}
inline RigidBody* rigidBodyOf(b2Body* b) { return reinterpret_cast<RigidBody*>(b->GetUserData().pointer); }

struct PhysicsWorldImpl {
    PhysicsWorldImpl(PhysicsWorld& owner, const PhysicsSettings& settings);
    ~PhysicsWorldImpl();

    PhysicsWorld& owner;
    const uint32_t serial;  // never reused by a later world, unlike its address
    PhysicsSettings settings;
    b2World world;
    WorldCallbacks callbacks{*this};
    b2Body* ground = nullptr;  // the world end of joints with no connected body

    // Registered components. Bodies are kept parents first (bodyOrderDirty: not yet).
    std::vector<RigidBody*> bodies;
    std::vector<Collider*> colliders;
    std::vector<Joint*> joints;
    std::vector<PointEffector*> effectors;
    std::vector<Collider*> triggers;         // the registered colliders that are triggers
    // Colliders not on their body's own object (own static bodies, child objects): their
    // transforms are checked at each sync; the others follow their body's (loose_).
    std::vector<Collider*> looseColliders;
    std::vector<RigidBody*> pendingBodies;   // bodies with work for the next step (listed_)
    std::vector<RigidBody*> massQueue;       // bodies whose mass is to be worked out (massDirty_)
    bool bodyOrderDirty = false;
    // Waiting to be built at the next sync.
    std::vector<RigidBody*> bodyQueue;
    std::vector<Collider*> colliderQueue;
    std::vector<Joint*> jointQueue;

    std::unordered_set<uint64_t> ignored;
    // Trigger pairs overlapping at the last pass → that pass's stamp.
    std::unordered_map<uint64_t, uint32_t> triggerPairs;
    uint32_t triggerStamp = 0;

    // Events of the current step, dispatched after it.
    std::vector<PendingEvent> events;
    std::unordered_map<uint64_t, size_t> eventIndex;  // many-piece pairs → their event
    std::vector<PendingEvent>* dispatching = nullptr;  // the list being dispatched, if any
    bool stepping = false;
    // Trigger pairs overlapping at this step's pass (trigger first when only one is).
    std::vector<std::pair<Collider*, Collider*>> overlapsNow;

    Ref<Collider> pressed;  // collider that got onPointerDown and waits for onPointerUp
    float lastDt = 0.02f;
    long long steps = 0;  // steps run
    double box2dSeconds = 0;  // thread processor time inside b2World::Step
    std::vector<RigidBody*> sweepers;  // scratch: bodies with a swept test or velocity to restore

    // --- registration (PhysicsWorld.cpp) ---
    template <class T>
    static void swapRemove(std::vector<T*>& list, T& item) {
        const int slot = item.slot_;
        if (slot < 0 || slot >= static_cast<int>(list.size()) || list[slot] != &item) return;
        list[slot] = list.back();
        list[slot]->slot_ = slot;
        list.pop_back();
        item.slot_ = -1;
    }
    template <class T>
    static void unqueue(std::vector<T*>& queue, T& item) {
        if (!item.queued_) return;
        std::erase(queue, &item);
        item.queued_ = false;
    }
    void addBody(RigidBody& rb);
    void removeBody(RigidBody& rb);
    void addCollider(Collider& c);
    void removeCollider(Collider& c);
    void addJoint(Joint& j);
    void removeJoint(Joint& j);
    void addEffector(PointEffector& e);
    void removeEffector(PointEffector& e);
    void queueBody(RigidBody& rb);
    void queueCollider(Collider& c);
    void queueJoint(Joint& j);
    void queueCollidersBelow(SceneObject& root);
    void markMassDirty(RigidBody& rb);
    void colliderDeleted(Collider& c);
    void setIgnored(Collider& a, Collider& b, bool ignore);
    // Whether this world ignores the pair. Box2D asks it for every pair of boxes that begin to
    // overlap: a clear bit in the collider's own mask answers most of them, the collider's short
    // list (one place in memory) the rest, where a lookup in the world's set missed the cache.
    bool ignores(const Collider& a, const Collider& b) const {
        if (!(a.ignoreMask_ & Collider::ignoreBit(b.id_))) return false;
        for (const Collider::IgnoredPair& p : a.ignored_)
            if (p.other == &b && p.world == serial) return true;
        return false;
    }

    // --- the step (PhysicsWorld.cpp) ---
    void step(float dt);
    // Builds what waits in the body and collider queues (cheap when they are empty).
    void flush();
    void sync();
    void sortBodies();

    // --- bodies (RigidBody.cpp) ---
    // Hints for passes over every body, given a few bodies ahead: the lines of a RigidBody that
    // every step reads (with its object pointer), and the two lines of a Box2D body that hold
    // its type, flags, pose and velocity. They change nothing.
    static void prefetchStepState(const RigidBody& rb, bool withObject = true) {
        if (withObject) __builtin_prefetch(&rb);
        __builtin_prefetch(&rb.body_);
        __builtin_prefetch(reinterpret_cast<const char*>(&rb.body_) + 64);
    }
    // The lines of a RigidBody that its queued pushes are applied from.
    static void prefetchQueuedWork(const RigidBody& rb) {
        __builtin_prefetch(&rb.body_);
        __builtin_prefetch(&rb.writtenAt_);
    }
    // The lines of a RigidBody that the pass after the step over swept bodies reads.
    static void prefetchSweepState(const RigidBody& rb) {
        __builtin_prefetch(&rb.body_);
        __builtin_prefetch(&rb.fastThisStep_);
        __builtin_prefetch(&rb.collisionDetection_);
        __builtin_prefetch(&rb.restoreVelocity_);
    }
    static void prefetchBox2D(const b2Body* b) {
        __builtin_prefetch(b);
        __builtin_prefetch(reinterpret_cast<const char*>(b) + 64);
    }
    void buildBody(RigidBody& rb);
    void destroyBody(RigidBody& rb);
    void teleport(RigidBody& rb);
    static void stamp(RigidBody& rb);
    // The body stops watching its object's writes (SceneObject::watchLocalWrites).
    static void unwatch(RigidBody& rb);
    // parentVersion: the transform version of the object's parent (ignored without one).
    static bool moved(const RigidBody& rb, uint64_t parentVersion);
    static bool moved(const RigidBody& rb) {
        const SceneObject* p = rb.object().parent();
        return moved(rb, p ? p->transformVersion() : 0);
    }
    void applyMass(RigidBody& rb);
    // The mass, centre and inertia the body's colliders give it (what applyMass sets).
    b2MassData massOf(const RigidBody& rb) const;
    void applyPending(RigidBody& rb, float dt);
    void afterStep(RigidBody& rb);
    void writeBack();
    void sweepContinuous(RigidBody& rb);
    void markFastBodies(float dt);
    void wakeAround(b2Body* body);
    // Puts to sleep every group of bodies (joined by touching contacts and joints) whose bodies
    // have all been slow for the rest time (RigidBody.cpp).
    void settle(float dt);
    // What the pass noted of each body, by slot: its Box2D body (may be null) and its state.
    enum : uint8_t { kInGroup = 1, kAwake = 2, kResting = 4, kTooFast = 8, kHeld = 16, kNotHeld = 32 };
    std::vector<b2Body*> restBody;
    std::vector<uint8_t> restState;  // kInGroup: dynamic or kinematic and simulated; kTooFast: awake,
                                     // not resting and faster than a creep; kNotHeld: kinematic, or
                                     // pushed by code lately
    BodySlots restSlots;             // Box2D body → slot in restBody, unless restGraphStale
    // The bodies of a group held together by joints alone (a figure's parts), by slot: an
    // index into restBlocked, or -1 for bodies outside every group. A group of bodies that
    // touch holds all of each such one it reaches.
    std::vector<int> restJointed;
    // By jointed group, in this pass: one of its bodies is kTooFast, or a walk found it in a
    // group that cannot sleep.
    std::vector<uint8_t> restBlocked;
    // A touching contact between two jointed groups as a walk found it: a body of the one, by
    // slot, a body of the other and their contact, which may have ended since (none: null).
    struct RestWitness {
        int body = -1, other = -1;
        const b2Contact* contact = nullptr;
    };
    // By jointed group: the next link of a chain of touching groups that ended, when a walk
    // last found the group unable to sleep, at a blocked one; where the current walk entered
    // the group (from the group it came from) and in which pass; in which pass a chain from it
    // was followed.
    std::vector<RestWitness> restWitness, restEntered;
    std::vector<uint32_t> restFigureSeen, restChecked;
    std::vector<int> restChain;
    // Whether the contact still joins the two bodies.
    bool witnessJoins(const RestWitness& w) const;
    // Whether the group's chain of witnesses still reaches a blocked group; if so every group on
    // it is blocked for this pass.
    bool witnessesHold(int figure);
    // Set when a body, its slot or whether it takes part in groups changed, or a joint was
    // made or lost: restSlots and restJointed are worked out again at the next pass.
    bool restGraphStale = true;
    void findJointedGroups();
    // Scratch of the pass, by body slot: walked in pass restPass; the walk's queue.
    std::vector<uint32_t> restSeen;
    uint32_t restPass = 0;
    std::vector<int> restQueue;

    // --- bodies held fixed in a big heap (RigidBody.cpp; PhysicsSettings::heapSleepBodies) ---
    // Holds every awake dynamic body that rested over its last window, where the pass above
    // left it awake.
    void holdRestingBodies();
    void hold(RigidBody& rb);
    // Lets the body and the rest of its figure move again; `around`: the held bodies it touches
    // or overlaps too (what lies on it, or under it), each with its figure.
    void release(RigidBody& rb, bool around);
    // Releases the joint's bodies that are held (a joint that changes or goes moves them).
    void releaseBodiesOf(b2Joint* joint);
    // Releases the held bodies that touch or overlap this one (not the body itself).
    void releaseAround(b2Body* body);
    // Wakes a body that something touched or changed: a held one is released with its figure.
    void wake(b2Body* body);
    // Notes the pairs of colliders touching at the body before it is held or let go: Box2D
    // makes its contacts afresh then, and those pairs beginning again slowly are the touches it
    // had, not hits (a blade lying on a held figure would cut it each time).
    void noteTouching(b2Body* body);
    int heldCount = 0;
    // Pairs of collider ids so noted → the step count then. Pairs of two held bodies wait until
    // one is let go; those that never touch again are forgotten after a while.
    std::unordered_map<uint64_t, long long> remadePairs;
    bool heldContactsStale = false;   // a body was held or let go since the last step
    // Has Box2D make the contacts of bodies held or let go at the start of the next step.
    void refreshContacts();
    std::vector<RigidBody*> releaseQueue;  // scratch of markFastBodies: held bodies fast ones reach
    // The step count at the last markFastBodies: a step without it leaves the bodies'
    // fastLastStep_ unknown, and every fast body looks at its contacts.
    long long fastCheckedAt = -2;
    // Box2D made a contact between the fixtures' bodies (its filter passed them): a dynamic body
    // touching a held one is noted as near one (RigidBody::nearHeld_).
    void notePair(b2Fixture* a, b2Fixture* b);

    // --- colliders (Collider.cpp) ---
    RigidBody* findOwner(const Collider& c) const;
    void buildCollider(Collider& c);
    void dropFixtures(Collider& c);
    void refit(Collider& c);
    void setLoose(Collider& c, bool loose);
    PlaneAffine relativeAffine(const Collider& c) const;
    void placePieces(Collider& c, bool inPlace);
    b2Fixture* makeFixture(Collider& c, const b2Shape& shape);

    // --- joints (Joint.cpp) ---
    bool buildJoint(Joint& j);
    void destroyJoint(Joint& j);

    // --- triggers, effectors and events (ContactEvents.cpp) ---
    void findTriggerOverlaps();
    void applyEffectors();
    void beginContact(b2Contact* contact);
    bool shouldCollide(b2Fixture* a, b2Fixture* b) const;
    void queueTrigger(Collider& a, Collider& b);
    void dispatch();
    void forgetTriggerPairs(const Collider& c);
    void jointLost(Joint& j);
    void fixtureLost(b2Fixture* f);

    // --- queries (Queries.cpp) ---
    Collider* pick(Vec2 point, const QueryOptions& options);
};

}  // namespace sy
