// Colliders: the behaviour's settings, then the world's handling of Box2D fixtures (finding the
// owning body, building, resizing in place when the object's transform changes).
#include "platform/physics/Collider.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/geometry/ConvexSafety.h"
#include "platform/physics/PhysicsInternal.h"

namespace sy {
namespace {

// The constructor increments before it reads, so the first collider gets 1. The counter is a plain
// integer without synchronisation.
uint32_t gNextColliderId = 0;

// Logs only for the first collider that finds no world; the static flag silences later calls for
// the rest of the run.
void noWorld(const SceneObject& o) {
    static bool said = false;
    if (said) return;
    said = true;
    log::info("physics: no physics world; '", o.path(), "' and later colliders stay out of physics");
}

// The array order a, b, c, d, tx, ty must match store below, or a saved transform would come back
// scrambled.
PlaneAffine toAffine(const float (&r)[6]) { return {r[0], r[1], r[2], r[3], r[4], r[5]}; }
void store(float (&r)[6], const PlaneAffine& a) {
    r[0] = a.a, r[1] = a.b, r[2] = a.c, r[3] = a.d, r[4] = a.tx, r[5] = a.ty;
}

}  // namespace

// --- behaviour ---

Collider::Collider() : id_(++gNextColliderId) {}

// Cuts every link that could outlive the collider: first its own world, then the other live
// worlds, then the ignore lists. Ignored pairs are held on both sides, so the entry naming this
// collider is erased from each partner before that partner's mask is refreshed.
Collider::~Collider() {
    if (world_) world_->impl().removeCollider(*this);
    for (PhysicsWorld* w : livePhysicsWorlds()) w->impl().colliderDeleted(*this);
    for (const IgnoredPair& p : ignored_) {
        std::erase_if(p.other->ignored_, [this](const IgnoredPair& q) { return q.other == this; });
        p.other->refreshIgnoreMask();
    }
}

void Collider::onEnable() {
    if (PhysicsWorld* w = PhysicsWorld::current()) w->impl().addCollider(*this);
    else noWorld(object());
}

void Collider::onDisable() {
    if (world_) world_->impl().removeCollider(*this);
}

// A new parent can mean a different owning body, so the collider is queued for the world to settle
// rather than changed here.
void Collider::onHierarchyChanged() {
    if (world_) world_->impl().queueCollider(*this);
}

// The trigger list follows the flag whenever the collider is in a world, even before it has a
// body. Existing fixtures are switched in place, and later ones take the flag in makeFixture.
void Collider::setTrigger(bool trigger) {
    if (trigger == isTrigger_) return;
    isTrigger_ = trigger;
    if (world_) {
        auto& list = world_->impl().triggers;
        if (trigger) list.push_back(this);
        else std::erase(list, this);
    }
    if (!body_) return;
    for (b2Fixture* f : fixtures_)
        if (f) {
            f->SetSensor(trigger);
            f->Refilter();  // solid contacts end or begin at the next step
        }
    world_->impl().forgetTriggerPairs(*this);
    // Box2D does not update contacts between sleeping bodies, so without waking them the switch
    // could go unnoticed.
    world_->impl().wakeAround(body_);
}

void Collider::setOffset(Vec2 offset) {
    if (!finite(offset)) {
        log::error("Collider on '", object().path(), "': offset (", offset.x, ", ", offset.y, ") refused");
        return;
    }
    offset_ = offset;
    shapeChanged();
}

void Collider::setDensity(float density) {
    if (!finite(density) || density < 0 || density > kMaxMass) {
        log::error("Collider on '", object().path(), "': density ", density, " refused");
        return;
    }
    density_ = density;
    // Fixtures are created with density 0, so there is nothing to set on them; the owner's mass is
    // marked for recomputing instead. Without an owner the value is just stored.
    if (owner_ && world_) world_->impl().markMassDirty(*owner_);
}

void Collider::setFriction(float friction) {
    if (!finite(friction) || friction < 0) {
        log::error("Collider on '", object().path(), "': friction ", friction, " refused");
        return;
    }
    // Box2D mixes friction when a contact is created, so SetFriction by itself leaves contacts
    // that already exist on their former mix. Restitution below works the same way.
    friction_ = friction;
    for (b2Fixture* f : fixtures_)
        if (f) f->SetFriction(friction);
}

void Collider::setBounciness(float bounciness) {
    if (!finite(bounciness) || bounciness < 0) {
        log::error("Collider on '", object().path(), "': bounciness ", bounciness, " refused");
        return;
    }
    bounciness_ = bounciness;
    for (b2Fixture* f : fixtures_)
        if (f) f->SetRestitution(bounciness);
}

// Shape and hierarchy changes are queued, so the queries below call this first. Otherwise a read
// straight after setOffset or setSize would still see the old fixtures.
void Collider::flushIfQueued() const {
    if (queued_ && world_) world_->impl().flush();
}

RigidBody* Collider::attachedRigidbody() const {
    flushIfQueued();
    return owner_;
}

bool Collider::inWorld() const {
    flushIfQueued();
    return body_ != nullptr;
}

bool Collider::overlapPoint(Vec2 p) const {
    flushIfQueued();
    if (!finite(p)) return false;
    // Entries can be null where a piece was left out as degenerate, so each loop over fixtures_
    // has to test for that.
    for (const b2Fixture* f : fixtures_)
        if (f && f->TestPoint(toB2(p))) return true;
    return false;
}

// Joins the world boxes of the live fixtures. Box2D includes a polygon's small skin radius in its
// box, so the result is slightly larger than the drawn shape.
Bounds Collider::bounds() const {
    flushIfQueued();
    Bounds out;
    bool any = false;
    for (const b2Fixture* f : fixtures_) {
        if (!f) continue;
        b2AABB one;
        f->GetShape()->ComputeAABB(&one, body_->GetTransform(), 0);
        const Vec2 lo = toVec(one.lowerBound), hi = toVec(one.upperBound);
        out.min = any ? glm::min(out.min, lo) : lo;
        out.max = any ? glm::max(out.max, hi) : hi;
        any = true;
    }
    // With no usable fixture, the result is an empty box at the object's position rather than at
    // the world origin.
    if (!any) {
        const Vec3 p = object().position();
        out.min = out.max = {p.x, p.y};
    }
    return out;
}

int Collider::shapeCount() const {
    flushIfQueued();
    return static_cast<int>(std::count_if(fixtures_.begin(), fixtures_.end(), [](auto* f) { return f != nullptr; }));
}

// The flag makes placePieces ask localShape for new pieces. Outside a world only the flag is set,
// and it waits until the collider is built.
void Collider::shapeChanged() {
    piecesDirty_ = true;
    if (world_) world_->impl().queueCollider(*this);
}

// --- the world's side ---

RigidBody* PhysicsWorldImpl::findOwner(const Collider& c) const {
    // The search starts at the collider's own object and climbs, so the nearest body wins. A
    // RigidBody from another world, or one without a Box2D body, is passed over and the climb goes
    // on.
    for (const SceneObject* o = &c.object(); o; o = o->parent())
        for (auto& b : o->behaviours())
            if (auto* rb = dynamic_cast<RigidBody*>(b.get()); rb && rb->world_ == &owner && rb->body_) return rb;
    return nullptr;
}

// Maps the collider's local points into its body's frame; body_ must be set. With no rotation or
// scale, an object at x = 5 on a body at x = 3 gives a tx of 2.
PlaneAffine PhysicsWorldImpl::relativeAffine(const Collider& c) const {
    const b2Body* body = c.body_;
    return planeAffine(c.object()).then(inverseFrame(toVec(body->GetPosition()), body->GetAngle()));
}

b2Fixture* PhysicsWorldImpl::makeFixture(Collider& c, const b2Shape& shape) {
    b2FixtureDef def;
    def.shape = &shape;
    def.density = 0;  // masses are ours (applyMass)
    // Box2D mixes frictions as a square root: a negative one from a file would give NaN.
    def.friction = finite(c.friction_) && c.friction_ >= 0 ? c.friction_ : 0.4f;
    def.restitution = finite(c.bounciness_) && c.bounciness_ >= 0 ? c.bounciness_ : 0.0f;
    def.isSensor = c.isTrigger_;
    // Box2D callbacks can get back from a fixture to its collider through this pointer, so
    // fixtures must not outlive the collider.
    def.userData.pointer = reinterpret_cast<uintptr_t>(&c);
    return c.body_->CreateFixture(&def);
}

// Attaches the collider to the body findOwner gives, or to a static body of its own. If that body
// has not changed, the fixtures are updated in place and keep their contacts; otherwise everything
// is dropped and built anew.
void PhysicsWorldImpl::buildCollider(Collider& c) {
    RigidBody* body = findOwner(c);
    // The shape is placed relative to the body as it stands now.
    if (body && moved(*body)) teleport(*body);
    // This also holds for a collider on its own static body: findOwner returns null and owner_ is
    // null, while body_ is set.
    if (c.body_ && body == c.owner_) {
        // Still on the same body: only the shape may have changed.
        store(c.rel_, relativeAffine(c));
        placePieces(c, true);
        c.syncedVersion_ = c.object().transformVersion();
        setLoose(c, !c.owner_ || &c.owner_->object() != &c.object());
        return;
    }
    dropFixtures(c);
    if (body) {
        c.owner_ = body;
        c.body_ = body->body_;
        body->colliders_.push_back(&c);
        markMassDirty(*body);
    } else {
        // With no RigidBody above it, the collider gets a static body at its object's pose. Box2D
        // must not receive a non-finite position or angle, so such a pose falls back to the
        // origin.
        PlanePose pose = planePose(c.object());
        if (!sane(pose.position) || !finite(pose.angle)) {
            log::error("Collider on '", c.object().path(), "': its transform is not finite or out of range; placed at the origin");
            pose = PlanePose{};
        }
        b2BodyDef def;
        def.type = b2_staticBody;
        def.position = toB2(pose.position);
        def.angle = pose.angle;
        c.ownBody_ = c.body_ = world.CreateBody(&def);
    }
    // Comes after body_ is set in both branches, because relativeAffine reads that body's pose.
    // placePieces in turn reads the stored result.
    store(c.rel_, relativeAffine(c));
    placePieces(c, false);
    c.syncedVersion_ = c.object().transformVersion();
    // Loose means that the body is the collider's own static one or sits on another object, so the
    // collider can move relative to a RigidBody that stays still.
    setLoose(c, !c.owner_ || &c.owner_->object() != &c.object());
    wakeAround(c.body_);
}

// The early return keeps the list free of duplicates when the state has not changed.
void PhysicsWorldImpl::setLoose(Collider& c, bool loose) {
    if (c.loose_ == loose) return;
    c.loose_ = loose;
    if (loose) looseColliders.push_back(&c);
    else std::erase(looseColliders, &c);
}

// Undoes buildCollider and is harmless on a collider that was never built. An owner's body lives
// on, so its fixtures are destroyed one by one, and the owner is marked for a new mass before the
// pointer to it is cleared.
void PhysicsWorldImpl::dropFixtures(Collider& c) {
    if (c.body_)
        for (b2Fixture* f : c.fixtures_)
            if (f) c.body_->DestroyFixture(f);
    c.fixtures_.clear();
    c.reported_.clear();
    if (c.ownBody_) world.DestroyBody(c.ownBody_);
    c.ownBody_ = nullptr;
    if (c.owner_) {
        std::erase(c.owner_->colliders_, &c);
        markMassDirty(*c.owner_);
        c.owner_ = nullptr;
    }
    c.body_ = nullptr;
    setLoose(c, false);
    forgetTriggerPairs(c);
}

void PhysicsWorldImpl::refit(Collider& c) {
    // Stored ahead of the checks, so a transform that is refused still counts as seen.
    c.syncedVersion_ = c.object().transformVersion();
    if (c.ownBody_) {
        const PlanePose pose = planePose(c.object());
        if (!sane(pose.position) || !finite(pose.angle)) {
            log::error("Collider on '", c.object().path(), "': moved to a non-finite or far-off transform; it stays put");
            return;
        }
        b2Body* b = c.ownBody_;
        const float angle = unwrapNear(pose.angle, b->GetAngle());
        // An unchanged pose skips SetTransform, and so does not wake the bodies around it.
        if (toB2(pose.position) != b->GetPosition() || angle != b->GetAngle()) {
            b->SetTransform(toB2(pose.position), angle);
            wakeAround(b);
        }
    }
    // Measured after a static body has followed its object. If the object only moves from x = 2 to
    // x = 7, the body moves too, tx stays 0 and the fixtures are left alone; a change of scale
    // gets past the next test.
    const PlaneAffine rel = relativeAffine(c);
    if (rel.near(toAffine(c.rel_), 1e-5f)) return;
    if (!finite(rel.a) || !finite(rel.b) || !finite(rel.c) || !finite(rel.d) || !finite(rel.tx) || !finite(rel.ty)) {
        log::error("Collider on '", c.object().path(), "': its transform is not finite; the shape stays as it was");
        return;
    }
    store(c.rel_, rel);
    placePieces(c, true);
    if (c.owner_) markMassDirty(*c.owner_);
    wakeAround(c.body_);
}

// Puts the collider's pieces on its body as the current transform shows them. In place keeps
// the existing fixtures (and so their contacts) wherever the piece count allows.
void PhysicsWorldImpl::placePieces(Collider& c, bool inPlace) {
    // Local pieces are cached and fetched again only when the shape itself changed; a new
    // transform reuses them.
    if (c.piecesDirty_) {
        std::vector<ShapePiece> fresh;
        c.localShape(fresh);
        c.piecesDirty_ = false;
        // In-place updates need the same number of pieces and the same kind at each index, since a
        // Box2D fixture cannot turn from polygon to circle.
        if (fresh.size() != c.pieces_.size()) inPlace = false;
        for (size_t i = 0; inPlace && i < fresh.size(); ++i) inPlace = fresh[i].circle == c.pieces_[i].circle;
        c.pieces_ = std::move(fresh);
    }
    if (!inPlace || c.fixtures_.size() != c.pieces_.size()) {
        for (b2Fixture* f : c.fixtures_)
            if (f) c.body_->DestroyFixture(f);
        // pieces_, fixtures_ and reported_ run in parallel, with a null fixture marking a piece
        // that is left out.
        c.fixtures_.assign(c.pieces_.size(), nullptr);
        c.reported_.assign(c.pieces_.size(), false);
    }
    const PlaneAffine rel = toAffine(c.rel_);
    bool resized = false;
    std::vector<Vec2> pts;
    for (size_t i = 0; i < c.pieces_.size(); ++i) {
        const ShapePiece& piece = c.pieces_[i];
        b2Fixture*& f = c.fixtures_[i];
        bool ok = false;
        if (piece.circle) {
            const Vec2 center = rel.apply(piece.center);
            // (a, c) and (b, d) are the transformed x and y axes, so their lengths are the two
            // scales. Scales of 2 and 3 turn a radius of 0.5 into 1.5.
            const float scale = std::max(std::hypot(rel.a, rel.c), std::hypot(rel.b, rel.d));
            const float r = std::fabs(piece.radius) * scale;
            ok = sane(center) && finite(r) && r >= kMinRadius && r <= kMaxCoordinate;
            // Editing the circle inside the existing fixture keeps its contacts, which destroying
            // it would end.
            if (ok && f && f->GetType() == b2Shape::e_circle) {
                auto* s = static_cast<b2CircleShape*>(f->GetShape());
                s->m_p = toB2(center);
                s->m_radius = r;
                resized = true;
            } else if (ok) {
                if (f) c.body_->DestroyFixture(f);
                b2CircleShape s;
                s.m_p = toB2(center);
                s.m_radius = r;
                f = makeFixture(c, s);
            }
        } else {
            pts.clear();
            for (Vec2 p : piece.points) pts.push_back(rel.apply(p));
            ok = std::all_of(pts.begin(), pts.end(), [](Vec2 p) { return sane(p); }) && isBox2DSafeConvex(pts);
            if (ok) {
                // The array has a fixed size, so a piece that gets here must not have more than
                // b2_maxPolygonVertices corners.
                b2Vec2 v[b2_maxPolygonVertices];
                const int n = static_cast<int>(pts.size());
                for (int k = 0; k < n; ++k) v[k] = toB2(pts[k]);
                // A rectangle that stays one (no shear) goes in as Box2D's exact box: exact
                // normals and centre, the same shape a hand-made box would have.
                const float ex = std::hypot(rel.a, rel.c), ey = std::hypot(rel.b, rel.d);
                // The dot product of the axes is zero while they stay perpendicular. A box turned
                // 45° under a parent scaled (2, 1) has axes of about (1.41, 0.71) and (-1.41,
                // 0.71); their product is -1.5, so it goes in by its corners.
                const bool box = piece.rect && std::fabs(rel.a * rel.b + rel.c * rel.d) <= 1e-6f * ex * ey;
                auto setShape = [&](b2PolygonShape& s) {
                    if (box)
                        s.SetAsBox(piece.half.x * ex, piece.half.y * ey, toB2(rel.apply(piece.center)), std::atan2(rel.c, rel.a));
                    else
                        s.Set(v, n);
                };
                if (f && f->GetType() == b2Shape::e_polygon) {
                    auto* s = static_cast<b2PolygonShape*>(f->GetShape());
                    // Set can weld corners that lie very close together, so the count may differ
                    // afterwards even if the piece has as many points as before.
                    const int before = s->m_count;
                    setShape(*s);
                    resized = true;
                    if (s->m_count != before) {
                        // A different corner count would confuse Box2D's cached contact features.
                        const b2PolygonShape copy = *s;
                        // The shape belongs to the fixture and goes with it, which is why it was
                        // copied first.
                        c.body_->DestroyFixture(f);
                        f = makeFixture(c, copy);
                    }
                } else {
                    if (f) c.body_->DestroyFixture(f);
                    b2PolygonShape s;
                    setShape(s);
                    f = makeFixture(c, s);
                }
            }
        }
        if (ok) {
            // Clearing the mark lets the error be logged again if the piece becomes degenerate
            // once more later on.
            c.reported_[i] = false;
            continue;
        }
        if (f) c.body_->DestroyFixture(f);
        // The slot stays as null instead of being removed, so later indices still match and the
        // piece can return when its scale allows.
        f = nullptr;
        if (!c.reported_[i]) {
            c.reported_[i] = true;
            log::error("Collider on '", c.object().path(), "': shape piece ", i,
                       " is degenerate at its current scale (too thin, too small or not finite) and is left out");
        }
    }
    // Shapes changed in place: refresh the broad-phase boxes (SetTransform to the same pose).
    if (resized) c.body_->SetTransform(c.body_->GetPosition(), c.body_->GetAngle());
    // Shape area feeds into the body's mass, so the owner is marked even when the fixtures were
    // only resized.
    if (c.owner_) markMassDirty(*c.owner_);
}

}  // namespace sy
