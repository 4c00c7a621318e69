// The 2D physics world: an engine system that owns the Box2D world behind our rigid bodies,
// colliders, joints and effectors, steps it in the engine's fixed step and hands the results
// back to the scene.
//
// Each fixed step (0.02 s from the engine's accumulator):
//   1. sync: build what was enabled since the last step, follow transforms that code moved
//      (teleporting bodies, static and kinematic ones included, and waking what they touch),
//      refit shapes whose object was scaled or turned, apply the forces queued since then;
//   2. find trigger overlaps (every pair of body types, awake or asleep) and push bodies inside
//      point effectors;
//   3. step Box2D, then run the swept test of continuous bodies;
//   4. write every moving body's pose to its object's transform;
//   5. dispatch the contact-begin and trigger-enter events of the step, one per collider pair.
//
// Solid contacts follow Box2D: a pair touches only when at least one of the two bodies is
// dynamic (dynamic–dynamic, dynamic–kinematic, dynamic–static). Kinematic–kinematic,
// kinematic–static and static–static pairs never give solid contacts; they do give trigger
// entries when one collider is a trigger.
//
// Game code reaches the current world through the free functions in namespace physics below.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/core/Math.h"

namespace sy {

class Collider;
class SceneObject;
struct PhysicsWorldImpl;

struct PhysicsSettings {
    // World units per second², y up.
    Vec2 gravity{0.0f, -9.81f};
    // Solver iterations per step; more is stiffer and slower.
    int velocityIterations = 8;
    int positionIterations = 3;
    // Bodies at rest for half a second go to sleep until something touches or moves them.
    bool allowSleeping = true;
    // Box2D's own rest test (0.01 m/s and 2 degrees/s for every body of an island) is too strict
    // for piles of hinged figures: their parts keep jittering about a place at several times
    // that, and one limb on its joint limit keeps the whole pile awake for ever. So a group of
    // bodies held together by contacts and joints is also put to sleep when every body in it
    // stayed within restDistance and restAngle of where it was over its last restTime seconds,
    // never faster than restSpeed; in a big heap restShare of them will do, so long as the
    // others move no faster than restStragglerSpeed.
    float restDistance = 0.05f;  // world units
    float restAngle = 5.0f;      // degrees
    float restSpeed = 0.5f;      // world units per second
    float restTime = 0.5f;       // seconds
    float restShare = 0.95f;
    float restStragglerSpeed = 0.15f;  // world units per second
    // A big heap is one group that never sleeps whole: something in it always slides, and
    // Box2D wakes a group as one. So while at least heapSleepBodies dynamic bodies are awake,
    // each body in it that has rested over its last window stops on its own: Box2D holds it
    // fixed, as it does the ground, and the rest of the heap lies on it. It moves again, with
    // the rest of its figure (the bodies joints join it to), when code pushes, moves or changes
    // it, when a body about to reach it moves faster than heapWakeSpeed, or when one it lies on
    // goes. Below that many bodies (about fifty figures; any level has a few) nothing is held:
    // such a pile costs well under a millisecond a step awake. 0 turns it off.
    int heapSleepBodies = 600;
    float heapWakeSpeed = 1.0f;  // world units per second
    // Box2D's own time-of-impact solver, one switch for the whole world. Off by default: in a
    // pile of ragdolls it costs about four times the rest of the step (bench/ragdoll_pile.cpp).
    // Small fast bodies set RigidBody collisionDetection = Continuous instead, which runs our
    // own swept test for them alone; any other body fast enough to cross its own thickness in a
    // step gets the same test for that step (sweepFastBodies; off only to measure what it costs).
    bool continuousPhysics = false;
    bool sweepFastBodies = true;
};

struct RaycastHit {
    Collider* collider = nullptr;
    Vec2 point{0, 0};
    // Surface normal at the hit; zero when the segment starts inside the collider.
    Vec2 normal{0, 0};
    // Where along the segment, 0 at its start and 1 at its end; distance in world units.
    float fraction = 0;
    float distance = 0;
};

struct QueryOptions {
    bool includeTriggers = true;
};

class PhysicsWorld : public EngineSystem {
public:
    explicit PhysicsWorld(const PhysicsSettings& settings = {});
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The world that behaviours join when they are enabled: the last one made that still lives.
    static PhysicsWorld* current();
    void makeCurrent();

    // --- settings ---
    const PhysicsSettings& settings() const;
    // Refused (and logged) when not finite; iterations are clamped to 1..100.
    void setGravity(Vec2 gravity);
    void setIterations(int velocityIterations, int positionIterations);
    void setAllowSleeping(bool allow);
    void setContinuousPhysics(bool on);

    // --- engine system ---
    // Pointer hooks: the collider under the pointer gets onPointerDown; the same collider gets
    // onPointerDrag every later frame the pointer is held and onPointerUp when it is released
    // (on its object and, if different, its body's object).
    void onInput(Engine&) override;
    void onFixedStep(Engine&, float dt) override;
    void onSceneUnloading(Engine&, Scene&) override;

    // One fixed step of dt seconds (what onFixedStep runs); benchmarks and tools call it directly.
    void step(float dt);
    // Runs the first part of a step (building, following moved transforms) without simulating.
    // Queries do this themselves, so they see objects as they stand now.
    void syncTransforms();

    // --- queries (triggers included unless asked otherwise) ---
    // The collider containing the point. Where several do, the one drawn on top (drawOrder),
    // then the latest created, so a tap picks what the player sees.
    Collider* overlapPoint(Vec2 point, const QueryOptions& options = {});
    // The first collider along the segment. A segment that starts inside a collider hits it at
    // once (fraction 0); a zero-length segment is a point query.
    std::optional<RaycastHit> raycast(Vec2 from, Vec2 to, const QueryOptions& options = {});
    // Every collider overlapping the circle, each once, oldest first.
    std::vector<Collider*> overlapCircle(Vec2 center, float radius, const QueryOptions& options = {});

    // --- ignored pairs ---
    // From now on the two colliders do not collide or report triggers to each other; a contact
    // between them ends at the next step. Kept across shape changes, dropped when either
    // collider is destroyed. ignore = false lets them collide again.
    void ignoreCollision(Collider& a, Collider& b, bool ignore = true);
    bool isIgnoringCollision(const Collider& a, const Collider& b) const;

    // --- hooks that other modules install ---
    // The main camera's conversion from screen pixels (origin bottom-left) to a world point;
    // nullopt when there is no camera. Without it, pointer hooks do nothing.
    std::function<std::optional<Vec2>(Vec2 screenPixels)> screenToWorld;
    // Draw order of what an object shows (higher is drawn later, on top); 0 when not installed.
    std::function<int(const SceneObject&)> drawOrder;

    // --- diagnostics ---
    int bodyCount() const;     // Box2D bodies, own static bodies of colliders included
    int contactCount() const;  // Box2D contacts (touching or not)
    int awakeBodyCount() const;
    int ignoredPairCount() const;
    // Steps run since the world was made; code that queues one step's worth of force per frame
    // reads it to tell whether the last one has been used yet.
    long long stepCount() const;
    // Processor time this thread has spent inside Box2D's own step since the world was made, in
    // seconds; what benchmarks set the rest of a frame against (wall clocks on a loaded machine
    // count the time other programs ran).
    double box2dSeconds() const;

    PhysicsWorldImpl& impl() { return *impl_; }

private:
    std::unique_ptr<PhysicsWorldImpl> impl_;
};

// The current world's queries for game code; empty results when there is no world.
namespace physics {
PhysicsWorld* world();
Collider* overlapPoint(Vec2 point, const QueryOptions& options = {});
std::optional<RaycastHit> raycast(Vec2 from, Vec2 to, const QueryOptions& options = {});
std::vector<Collider*> overlapCircle(Vec2 center, float radius, const QueryOptions& options = {});
void ignoreCollision(Collider& a, Collider& b, bool ignore = true);
}  // namespace physics

}  // namespace sy
