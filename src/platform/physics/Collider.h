// Colliders: the shapes physics sees. A collider belongs to the nearest rigid body at or above
// its object; without one it gets a static body of its own. Its shape follows the object's
// world transform projected onto the plane: scale (a balloon growing from 0.2 to 1), rotation
// about x and y (a y angle of 180 mirrors, a spin about y narrows) and offsets from its body's
// object. Such changes resize the Box2D shapes in place, so contacts do not end and begin again.
//
// A trigger collides with nothing; it reports every collider that comes to overlap it, of any
// body type, awake or asleep, through onTriggerEnter on both sides. Contact and trigger hooks
// reach the active, enabled behaviours of the collider's object and, if different, of its
// body's object (see PhysicsWorld.h for when).
//
// Shapes are checked before Box2D sees them: a piece that is degenerate at the current scale
// (too thin, too small, non-finite) is left out and logged with the object's path, and comes
// back by itself once the scale makes it usable again.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"

class b2Body;
class b2Fixture;

namespace sy {

template <class>
class TypeBuilder;
class PhysicsWorld;
class RigidBody;
struct PhysicsWorldImpl;

// One convex piece of a collider's shape in its object's local plane, offset applied.
struct ShapePiece {
    bool circle = false;
    Vec2 center{0, 0};          // circles and rectangles
    float radius = 0;           // circles
    std::vector<Vec2> points;   // polygons: a convex ring, either winding
    // A rectangle of these half sizes about `center` (its points are its corners), which Box2D
    // then gets as an exact box whenever the transform keeps right angles.
    Vec2 half{0, 0};
    bool rect = false;
};

struct Bounds {
    Vec2 min{0, 0};
    Vec2 max{0, 0};
    Vec2 center() const { return (min + max) * 0.5f; }
    Vec2 size() const { return max - min; }
};

class Collider : public Behaviour {
public:
    ~Collider() override;

    void onEnable() override;
    void onDisable() override;
    void onHierarchyChanged() override;

    bool isTrigger() const { return isTrigger_; }
    void setTrigger(bool trigger);
    // Shifts the shape in the object's local plane, in local units.
    Vec2 offset() const { return offset_; }
    void setOffset(Vec2 offset);
    // kg per square world unit (default 1): how the body's mass spreads over its pieces
    // (centre of mass, inertia), and with useAutoMass what the mass is.
    float density() const { return density_; }
    void setDensity(float density);
    // Coulomb friction (default 0.4) and restitution (default 0, 1 bounces back fully).
    float friction() const { return friction_; }
    void setFriction(float friction);
    float bounciness() const { return bounciness_; }
    void setBounciness(float bounciness);

    // The rigid body this collider belongs to; nullptr when it is static on a body of its own
    // or not in a world.
    RigidBody* attachedRigidbody() const;
    // Whether the world point lies inside the shape as physics sees it now.
    bool overlapPoint(Vec2 worldPoint) const;
    // World-space box around the shape as physics sees it; empty (min = max = position) when
    // the collider is not in a world.
    Bounds bounds() const;
    // Convex pieces in the world now (a box or circle has 1; a polygon may have several).
    int shapeCount() const;
    // True once its shapes exist in a physics world.
    bool inWorld() const;
    // Unique for the life of the process; ignored pairs are kept by it.
    uint32_t id() const { return id_; }

protected:
    Collider();
    template <class T>
    static void reflectBase(TypeBuilder<T>& t);

    // The shape in the object's local plane with the offset applied, as convex pieces.
    virtual void localShape(std::vector<ShapePiece>& out) const = 0;
    // Subclasses call this when their size, radius or points change.
    void shapeChanged();
    // Builds this collider now if it waits for the next step, so reads see the current state.
    void flushIfQueued() const;

    bool isTrigger_ = false;
    Vec2 offset_{0, 0};
    float density_ = 1;
    float friction_ = 0.4f;
    float bounciness_ = 0;

private:
    friend struct PhysicsWorldImpl;

    // --- world bookkeeping (PhysicsWorldImpl) ---
    PhysicsWorld* world_ = nullptr;     // the world it is registered with, or nullptr
    uint32_t id_;
    // One bit (ignoreBit) for each collider in ignored_, beside the id that Box2D's pair
    // filter reads anyway: a pair whose bit is clear is not ignored, with no list read.
    uint64_t ignoreMask_ = 0;
    static uint64_t ignoreBit(uint32_t id) { return uint64_t(1) << ((id * 0x9E3779B1u) >> 26); }
    void refreshIgnoreMask() {
        ignoreMask_ = 0;
        for (const IgnoredPair& p : ignored_) ignoreMask_ |= ignoreBit(p.other->id_);
    }
    int slot_ = -1;                     // index in the world's collider list
    bool queued_ = false;               // waiting for its owner to be found and shapes built
    bool loose_ = false;                // in the world's list of colliders checked at each sync
    bool piecesDirty_ = true;           // localShape must be asked again
    RigidBody* owner_ = nullptr;        // body it belongs to; nullptr for its own static body
    b2Body* body_ = nullptr;            // the Box2D body its fixtures are on, or nullptr
    b2Body* ownBody_ = nullptr;         // its own static body, when it has no rigid body
    std::vector<ShapePiece> pieces_;    // local shape (cache of localShape)
    std::vector<b2Fixture*> fixtures_;  // parallel to pieces_; nullptr where a piece is unusable
    std::vector<bool> reported_;        // parallel to pieces_: the piece was logged as unusable
    float rel_[6] = {1, 0, 0, 1, 0, 0}; // object plane → body frame: a, b, c, d, tx, ty
    uint64_t syncedVersion_ = 0;        // object transform version the shapes last matched
    // Colliders it ignores, and in which world (PhysicsWorldImpl::serial; each lists this one too).
    struct IgnoredPair {
        Collider* other;
        uint32_t world;
    };
    std::vector<IgnoredPair> ignored_;
};

}  // namespace sy
