// Rigid bodies: the behaviour's settings and state, then the world's handling of Box2D bodies
// (building, following moved transforms, mass, queued forces, the swept test, write-back).
#include "platform/physics/RigidBody.h"

#include <algorithm>
#include <cstring>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/PhysicsInternal.h"

namespace sy {
namespace {

b2BodyType toB2(BodyType t) {
    switch (t) {
        case BodyType::Static: return b2_staticBody;
        case BodyType::Kinematic: return b2_kinematicBody;
        default: return b2_dynamicBody;
    }
}

void noWorld(const SceneObject& o) {
    static bool said = false;
    if (said) return;
    said = true;
    log::info("physics: no physics world; '", o.path(), "' and later bodies stay out of physics");
}

bool refuse(const RigidBody& rb, const char* what, float a, float b = 0) {
    log::error("RigidBody on '", rb.object().path(), "': ", what, " (", a, ", ", b, ") refused");
    return false;
}

bool validForce(const RigidBody& rb, Vec2 f, const char* what) {
    if (finite(f) && std::fabs(f.x) <= kMaxForce && std::fabs(f.y) <= kMaxForce) return true;
    return refuse(rb, what, f.x, f.y);
}

}  // namespace

std::vector<std::pair<BodyType, const char*>> enumNames(BodyType) {
    return {{BodyType::Dynamic, "Dynamic"}, {BodyType::Kinematic, "Kinematic"}, {BodyType::Static, "Static"}};
}

std::vector<std::pair<CollisionDetection, const char*>> enumNames(CollisionDetection) {
    return {{CollisionDetection::Discrete, "Discrete"}, {CollisionDetection::Continuous, "Continuous"}};
}

// --- behaviour ---

RigidBody::~RigidBody() {
    if (world_) world_->impl().removeBody(*this);
}

void RigidBody::onEnable() {
    if (PhysicsWorld* w = PhysicsWorld::current()) w->impl().addBody(*this);
    else noWorld(object());
}

void RigidBody::onDisable() {
    if (world_) world_->impl().removeBody(*this);
}

void RigidBody::onHierarchyChanged() {
    if (world_) world_->impl().bodyOrderDirty = true;
}

void RigidBody::setBodyType(BodyType type) {
    if (type != BodyType::Dynamic && type != BodyType::Kinematic && type != BodyType::Static) {
        refuse(*this, "body type", static_cast<float>(type));
        return;
    }
    release();
    bodyType_ = type;
    if (!body_ || body_->GetType() == toB2(type)) return;
    body_->SetType(toB2(type));  // resets the mass and wakes the body
    world_->impl().applyMass(*this);
    world_->impl().wakeAround(body_);
}

void RigidBody::setCollisionDetection(CollisionDetection mode) {
    collisionDetection_ = mode;
    markPending();
}

void RigidBody::release() {
    if (held_ && world_) world_->impl().release(*this, true);
}

void RigidBody::markPending() {
    if (listed_ || !world_ || !body_) return;
    listed_ = true;
    world_->impl().pendingBodies.push_back(this);
}

bool RigidBody::hasPending() const {
    return pendingForce_ != Vec2(0, 0) || pendingImpulse_ != Vec2(0, 0) || pendingTorque_ != 0 ||
           pendingAngularImpulse_ != 0 || !pendingPointForces_.empty() || !pendingPointImpulses_.empty() ||
           movePosition_ || moveRotation_ || collisionDetection_ == CollisionDetection::Continuous;
}

void RigidBody::setKinematic(bool kinematic) { setBodyType(kinematic ? BodyType::Kinematic : BodyType::Dynamic); }

void RigidBody::setSimulated(bool simulated) {
    release();
    simulated_ = simulated;
    if (!body_ || body_->IsEnabled() == simulated) return;
    body_->SetEnabled(simulated);
    for (Collider* c : colliders_) world_->impl().forgetTriggerPairs(*c);
    if (simulated) world_->impl().wakeAround(body_);
}

void RigidBody::setGravityScale(float scale) {
    if (!finite(scale) || std::fabs(scale) > kMaxGravityScale) {
        refuse(*this, "gravity scale", scale);
        return;
    }
    gravityScale_ = scale;
    if (!body_) return;
    release();
    body_->SetGravityScale(scale);
    body_->SetAwake(true);
}

float RigidBody::mass() const {
    if (body_ && held_) return world_->impl().massOf(*this).mass;
    if (!body_ || body_->GetType() != b2_dynamicBody) return mass_;
    if (massDirty_) world_->impl().applyMass(const_cast<RigidBody&>(*this));
    return body_->GetMass();
}

void RigidBody::setMass(float kilograms) {
    if (!finite(kilograms) || kilograms <= 0 || kilograms > kMaxMass) {
        refuse(*this, "mass", kilograms);
        return;
    }
    mass_ = kilograms;
    if (body_) world_->impl().applyMass(*this);
}

void RigidBody::setUseAutoMass(bool useAutoMass) {
    useAutoMass_ = useAutoMass;
    if (body_) world_->impl().applyMass(*this);
}

void RigidBody::setLinearDrag(float drag) {
    if (!finite(drag) || drag < 0 || drag > kMaxForce) {
        refuse(*this, "linear drag", drag);
        return;
    }
    linearDrag_ = drag;
    if (body_) body_->SetLinearDamping(drag);
}

void RigidBody::setAngularDrag(float drag) {
    if (!finite(drag) || drag < 0 || drag > kMaxForce) {
        refuse(*this, "angular drag", drag);
        return;
    }
    angularDrag_ = drag;
    if (body_) body_->SetAngularDamping(drag);
}

void RigidBody::setFreezeRotation(bool freeze) {
    freezeRotation_ = freeze;
    if (!body_) return;
    release();
    body_->SetFixedRotation(freeze);  // resets the mass
    world_->impl().applyMass(*this);
}

Vec2 RigidBody::position() const { return body_ ? toVec(body_->GetPosition()) : planePose(object()).position; }

float RigidBody::rotation() const { return (body_ ? body_->GetAngle() : planePose(object()).angle) * kRadToDeg; }

void RigidBody::setPosition(Vec2 position) {
    if (!sane(position)) {
        refuse(*this, "position", position.x, position.y);
        return;
    }
    const Vec3 p = object().position();
    object().setPosition({position.x, position.y, p.z});
    if (body_) world_->impl().teleport(*this);
}

void RigidBody::setRotation(float degrees) {
    if (!finite(degrees) || std::fabs(degrees) > kMaxCoordinate) {
        refuse(*this, "rotation", degrees);
        return;
    }
    const PlanePose pose = planePose(object());
    object().setEulerAngles({pose.tilt.x, pose.tilt.y, pose.mirror * degrees});
    if (!body_) return;
    world_->impl().teleport(*this);
    // The transform keeps angles within a turn; the body keeps the turns asked for.
    body_->SetTransform(body_->GetPosition(), degrees * kDegToRad);
    poseAngle_ = body_->GetAngle();
}

void RigidBody::movePosition(Vec2 position) {
    if (!sane(position)) {
        refuse(*this, "move position", position.x, position.y);
        return;
    }
    movePosition_ = position;
    rarePending_ = true;
    markPending();
}

void RigidBody::moveRotation(float degrees) {
    if (!finite(degrees) || std::fabs(degrees) > kMaxCoordinate) {
        refuse(*this, "move rotation", degrees);
        return;
    }
    moveRotation_ = degrees;
    rarePending_ = true;
    markPending();
}

Vec2 RigidBody::velocity() const { return body_ ? toVec(body_->GetLinearVelocity()) : velocity_; }

void RigidBody::setVelocity(Vec2 velocity) {
    if (!finite(velocity) || std::fabs(velocity.x) > kMaxSpeed || std::fabs(velocity.y) > kMaxSpeed) {
        refuse(*this, "velocity", velocity.x, velocity.y);
        return;
    }
    velocity_ = velocity;
    if (velocity != Vec2(0, 0)) release();
    if (body_) body_->SetLinearVelocity(toB2(velocity));
}

float RigidBody::angularVelocity() const {
    return body_ ? body_->GetAngularVelocity() * kRadToDeg : angularVelocity_;
}

void RigidBody::setAngularVelocity(float degreesPerSecond) {
    if (!finite(degreesPerSecond) || std::fabs(degreesPerSecond) > kMaxSpeed * kRadToDeg) {
        refuse(*this, "angular velocity", degreesPerSecond);
        return;
    }
    angularVelocity_ = degreesPerSecond;
    if (degreesPerSecond != 0) release();
    if (body_) body_->SetAngularVelocity(degreesPerSecond * kDegToRad);
}

void RigidBody::addForce(Vec2 force, ForceMode mode) {
    if (!validForce(*this, force, mode == ForceMode::Force ? "force" : "impulse")) return;
    (mode == ForceMode::Force ? pendingForce_ : pendingImpulse_) += force;
    if (!validForce(*this, mode == ForceMode::Force ? pendingForce_ : pendingImpulse_, "summed force"))
        (mode == ForceMode::Force ? pendingForce_ : pendingImpulse_) -= force;
    markPending();
}

void RigidBody::addForceAtPosition(Vec2 force, Vec2 worldPoint, ForceMode mode) {
    if (!validForce(*this, force, "force") || !sane(worldPoint)) return;
    (mode == ForceMode::Force ? pendingPointForces_ : pendingPointImpulses_).emplace_back(force, worldPoint);
    rarePending_ = true;
    markPending();
}

void RigidBody::addTorque(float torque, ForceMode mode) {
    if (!finite(torque) || std::fabs(torque) > kMaxForce) {
        refuse(*this, "torque", torque);
        return;
    }
    float& sum = mode == ForceMode::Force ? pendingTorque_ : pendingAngularImpulse_;
    if (std::fabs(sum + torque) <= kMaxForce) sum += torque;
    markPending();
}

const std::vector<Collider*>& RigidBody::attachedColliders() const {
    if (world_) world_->impl().flush();
    return colliders_;
}

bool RigidBody::inWorld() const {
    if (queued_ && world_) world_->impl().flush();
    return body_ != nullptr;
}

bool RigidBody::isAwake() const { return body_ && body_->IsAwake(); }

void RigidBody::wakeUp() {
    sleepRequested_ = false;
    release();
    if (body_) body_->SetAwake(true);
}

void RigidBody::sleep() {
    if (body_) body_->SetAwake(false);
    else sleepRequested_ = true;
}

Vec2 RigidBody::worldCenterOfMass() const { return body_ ? toVec(body_->GetWorldCenter()) : position(); }

float RigidBody::inertia() const {
    if (!body_) return 0;
    if (held_) {
        const b2MassData m = world_->impl().massOf(*this);
        return m.I - m.mass * b2Dot(m.center, m.center);
    }
    if (massDirty_) world_->impl().applyMass(const_cast<RigidBody&>(*this));
    const b2Vec2 c = body_->GetLocalCenter();
    return body_->GetInertia() - body_->GetMass() * b2Dot(c, c);
}

// --- the world's side ---

// Settings read from scene files reach Box2D only through here and the setters: a file can
// hold what a setter would refuse (a number too large for a float reads as infinite).
static void sanitize(RigidBody& rb, float& value, float low, float high, float fallback, const char* what) {
    if (finite(value) && value >= low && value <= high) return;
    log::error("RigidBody on '", rb.object().path(), "': ", what, " ", value, " is out of range; using ", fallback);
    value = fallback;
}

void PhysicsWorldImpl::buildBody(RigidBody& rb) {
    if (rb.body_) return;
    sanitize(rb, rb.mass_, 1e-9f, kMaxMass, 1, "mass");
    sanitize(rb, rb.gravityScale_, -kMaxGravityScale, kMaxGravityScale, 1, "gravity scale");
    sanitize(rb, rb.linearDrag_, 0, kMaxForce, 0, "linear drag");
    sanitize(rb, rb.angularDrag_, 0, kMaxForce, 0.05f, "angular drag");
    PlanePose pose = planePose(rb.object());
    if (!sane(pose.position) || !finite(pose.angle)) {
        log::error("RigidBody on '", rb.object().path(), "': its transform is not finite or out of range; placed at the origin");
        pose = PlanePose{};
    }
    b2BodyDef def;
    def.type = toB2(rb.bodyType_);
    def.position = toB2(pose.position);
    def.angle = pose.angle;
    def.linearVelocity = toB2(rb.velocity_);
    def.angularVelocity = rb.angularVelocity_ * kDegToRad;
    def.linearDamping = rb.linearDrag_;
    def.angularDamping = rb.angularDrag_;
    def.fixedRotation = rb.freezeRotation_;
    def.gravityScale = rb.gravityScale_;
    def.enabled = rb.simulated_;
    def.awake = !rb.sleepRequested_;
    def.userData.pointer = reinterpret_cast<uintptr_t>(&rb);
    rb.body_ = world.CreateBody(&def);
    if (!rb.object().localWritesWatcher()) {
        rb.object().watchLocalWrites(&rb.localWritten_);
        rb.watching_ = true;
    }
    rb.sleepRequested_ = false;
    rb.writtenAt_ = -1;  // counted in this world's steps
    rb.posePosition_ = pose.position;
    rb.poseAngle_ = pose.angle;
    rb.mirror_ = pose.mirror;
    rb.tilt_ = pose.tilt;
    stamp(rb);
    markMassDirty(rb);
    bodyOrderDirty = true;
    if (rb.hasPending()) rb.markPending();
}

void PhysicsWorldImpl::destroyBody(RigidBody& rb) {
    if (!rb.body_) return;
    rb.velocity_ = toVec(rb.body_->GetLinearVelocity());
    rb.angularVelocity_ = rb.body_->GetAngularVelocity() * kRadToDeg;
    // Its colliders go back to the queue: they find another body or make their own.
    const auto owned = rb.colliders_;
    for (Collider* c : owned) {
        dropFixtures(*c);
        queueCollider(*c);
    }
    // What lay on a held body, or under it, held in place by it, moves again.
    if (rb.held_) release(rb, true);
    else if (heldCount > 0) releaseAround(rb.body_);
    b2Body* body = rb.body_;
    rb.body_ = nullptr;
    unwatch(rb);
    world.DestroyBody(body);  // joints on it say goodbye and wait to be built again
    rb.colliders_.clear();
    std::erase(sweepers, &rb);
    rb.fastThisStep_ = false;
    if (rb.listed_) std::erase(pendingBodies, &rb);
    rb.listed_ = false;
}

void PhysicsWorldImpl::unwatch(RigidBody& rb) {
    if (!rb.watching_) return;
    rb.object().watchLocalWrites(nullptr);
    rb.watching_ = false;
    rb.localWritten_ = true;
}

void PhysicsWorldImpl::stamp(RigidBody& rb) {
    const SceneObject& o = rb.object();
    rb.stampPosition_ = o.localPosition();
    rb.stampEuler_ = o.localEulerAngles();
    rb.stampScale_ = o.localScale();
    rb.stampParent_ = o.parent();
    rb.stampParentVersion_ = o.parent() ? o.parent()->transformVersion() : 0;
    rb.localWritten_ = false;
}

bool PhysicsWorldImpl::moved(const RigidBody& rb, uint64_t parentVersion) {
    // Bitwise, so that a NaN written by code counts as moved once, not at every step.
    auto same = [](const Vec3& a, const Vec3& b) { return std::memcmp(&a, &b, sizeof(Vec3)) == 0; };
    const SceneObject& o = rb.object();
    const SceneObject* parent = o.parent();
    if (parent != rb.stampParent_ || (parent && parentVersion != rb.stampParentVersion_)) return true;
    return !same(o.localPosition(), rb.stampPosition_) || !same(o.localEulerAngles(), rb.stampEuler_) ||
           !same(o.localScale(), rb.stampScale_);
}

void PhysicsWorldImpl::teleport(RigidBody& rb) {
    release(rb, true);
    stamp(rb);
    const PlanePose pose = planePose(rb.object());
    if (!sane(pose.position) || !finite(pose.angle)) {
        log::error("RigidBody on '", rb.object().path(), "': moved to a non-finite or far-off transform; the body stays put");
        return;
    }
    const float angle = unwrapNear(pose.angle, rb.body_->GetAngle());
    rb.body_->SetTransform(toB2(pose.position), angle);
    rb.posePosition_ = pose.position;
    rb.poseAngle_ = angle;
    rb.mirror_ = pose.mirror;
    rb.tilt_ = pose.tilt;
    rb.body_->SetAwake(true);
    // An awake dynamic body wakes what it touches through its island; a static or kinematic
    // one does not, so the bodies around it are woken here.
    if (rb.body_->GetType() != b2_dynamicBody) wakeAround(rb.body_);
    // Colliders on the object itself follow it here (a scale or a turn about x or y changes
    // their shapes); those on other objects are checked by the sync.
    for (Collider* c : rb.colliders_)
        if (&c->object() == &rb.object()) refit(*c);
}

void PhysicsWorldImpl::applyMass(RigidBody& rb) {
    rb.massDirty_ = false;
    b2Body* body = rb.body_;
    if (!body || body->GetType() != b2_dynamicBody) return;
    const b2MassData data = massOf(rb);
    body->SetMassData(&data);
}

b2MassData PhysicsWorldImpl::massOf(const RigidBody& rb) const {
    const b2Body* body = rb.body_;
    // The same sums as b2Body::ResetMassData, with our densities: fixtures carry density 0 so
    // that Box2D never computes a mass of its own.
    float mass = 0, inertia = 0;
    b2Vec2 center(0, 0);
    for (const b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
        const Collider* c = colliderOf(f);
        const float density = c ? c->density_ : 1.0f;
        if (density <= 0) continue;
        b2MassData md;
        f->GetShape()->ComputeMass(&md, density);
        mass += md.mass;
        center += md.mass * md.center;
        inertia += md.I;
    }
    b2MassData data;
    data.center.SetZero();
    data.I = 0;
    if (mass > 0) {
        const float invMass = 1.0f / mass;
        center *= invMass;
        data.center = center;
        if (rb.useAutoMass_) {
            data.mass = mass;
            data.I = inertia;
        } else {
            data.mass = rb.mass_;
            data.I = inertia * (rb.mass_ * invMass);
        }
    } else {
        data.mass = rb.useAutoMass_ ? 1.0f : rb.mass_;
    }
    if (!finite(data.mass) || data.mass > kMaxMass || !finite(data.center.x) || !finite(data.center.y)) {
        log::error("RigidBody on '", rb.object().path(), "': its colliders give no usable mass; using ", rb.mass_, " kg at its origin");
        data.mass = rb.mass_;
        data.center.SetZero();
        data.I = 0;
    }
    // Box2D asserts that the inertia about the centre stays positive; far-off shapes can make
    // the float difference vanish, and then the body simply does not turn.
    if (!finite(data.I) || !(data.I - data.mass * b2Dot(data.center, data.center) > 0)) data.I = 0;
    return data;
}

void PhysicsWorldImpl::applyPending(RigidBody& rb, float dt) {
    b2Body* body = rb.body_;
    if (rb.pendingForce_ != Vec2(0, 0) || rb.pendingImpulse_ != Vec2(0, 0) || rb.pendingTorque_ != 0 ||
        rb.pendingAngularImpulse_ != 0 || rb.rarePending_) {
        rb.pushedInWindow_ = true;
        release(rb, true);
    }
    const bool dynamic = body->GetType() == b2_dynamicBody;
    if (dynamic) {
        if (rb.pendingForce_ != Vec2(0, 0)) body->ApplyForceToCenter(toB2(rb.pendingForce_), true);
        if (rb.pendingImpulse_ != Vec2(0, 0)) body->ApplyLinearImpulseToCenter(toB2(rb.pendingImpulse_), true);
        if (rb.pendingTorque_ != 0) body->ApplyTorque(rb.pendingTorque_, true);
        if (rb.pendingAngularImpulse_ != 0) body->ApplyAngularImpulse(rb.pendingAngularImpulse_, true);
        if (rb.rarePending_) {
            for (auto& [f, p] : rb.pendingPointForces_) body->ApplyForce(toB2(f), toB2(p), true);
            for (auto& [f, p] : rb.pendingPointImpulses_) body->ApplyLinearImpulse(toB2(f), toB2(p), true);
        }
    }
    rb.pendingForce_ = rb.pendingImpulse_ = {0, 0};
    rb.pendingTorque_ = rb.pendingAngularImpulse_ = 0;
    const bool rare = rb.rarePending_;
    rb.rarePending_ = false;
    if (rare) {
        rb.pendingPointForces_.clear();
        rb.pendingPointImpulses_.clear();
    }

    bool sweeps = false;
    if (rare && (rb.movePosition_ || rb.moveRotation_)) {
        const b2Vec2 target = rb.movePosition_ ? toB2(*rb.movePosition_) : body->GetPosition();
        const float angle = rb.moveRotation_ ? unwrapNear(*rb.moveRotation_ * kDegToRad, body->GetAngle()) : body->GetAngle();
        rb.movePosition_.reset();
        rb.moveRotation_.reset();
        const b2Vec2 move = target - body->GetPosition();
        const float turn = angle - body->GetAngle();
        // A kinematic body gets there by velocity, so it pushes what is in its way; Box2D
        // caps a step's motion, so longer moves (and other body types) are placed instead.
        if (body->GetType() == b2_kinematicBody && move.LengthSquared() < 0.9f * b2_maxTranslationSquared &&
            std::fabs(turn) < 0.9f * b2_maxRotation) {
            rb.savedVelocity_ = toVec(body->GetLinearVelocity());
            rb.savedAngularVelocity_ = body->GetAngularVelocity();
            rb.restoreVelocity_ = true;
            body->SetLinearVelocity((1.0f / dt) * move);
            body->SetAngularVelocity(turn / dt);
            sweeps = true;
        } else {
            body->SetTransform(target, angle);
            body->SetAwake(true);
            if (!dynamic) wakeAround(body);
        }
    }
    if (dynamic && rb.collisionDetection_ == CollisionDetection::Continuous) {
        rb.sweepStart_ = toVec(body->GetPosition());
        rb.sweepStartAngle_ = body->GetAngle();
        sweeps = true;
    }
    if (sweeps) sweepers.push_back(&rb);
    // A continuous body is swept at every step.
    if (dynamic && rb.collisionDetection_ == CollisionDetection::Continuous) rb.markPending();
}

void PhysicsWorldImpl::afterStep(RigidBody& rb) {
    if (!rb.body_) return;
    if (rb.restoreVelocity_) {
        rb.restoreVelocity_ = false;
        rb.body_->SetLinearVelocity(toB2(rb.savedVelocity_));
        rb.body_->SetAngularVelocity(rb.savedAngularVelocity_);
    }
    const bool swept = rb.collisionDetection_ == CollisionDetection::Continuous || rb.fastThisStep_;
    rb.fastThisStep_ = false;
    if (swept && rb.body_->GetType() == b2_dynamicBody) sweepContinuous(rb);
}

namespace {

// The smallest distance from a shape's middle to its outline (over the body's solid shapes):
// how far the body may move in a step and still meet whatever it would have passed into.
float thinnest(const b2Body* b) {
    float thin = b2_maxFloat;
    for (const b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
        if (f->IsSensor()) continue;
        const b2Shape* shape = f->GetShape();
        if (shape->GetType() == b2Shape::e_circle) {
            thin = std::min(thin, shape->m_radius);
        } else if (shape->GetType() == b2Shape::e_polygon) {
            const auto* poly = static_cast<const b2PolygonShape*>(shape);
            for (int i = 0; i < poly->m_count; ++i)
                thin = std::min(thin, b2Dot(poly->m_normals[i], poly->m_vertices[i] - poly->m_centroid));
        } else {
            thin = std::min(thin, b2_linearSlop);  // edges and chains have no inside
        }
    }
    return thin;
}

}  // namespace

// A body thrown or blown fast enough to cross its own thickness within the step would pass
// through a wall as thin as itself, or end inside a thick one: for that step it is swept as a
// continuous body is. Only the few fast ones pay; the world's own continuous collision stays off.
void PhysicsWorldImpl::markFastBodies(float dt) {
    constexpr float kSlowTravel = 0.05f;  // world units per step below which nothing is checked
    const float wakeSpeed = settings.heapWakeSpeed * settings.heapWakeSpeed;
    releaseQueue.clear();
    // Without a check at the last step, what was fast then is not known.
    const bool fastUnknown = fastCheckedAt != steps - 1;
    fastCheckedAt = steps;
    constexpr size_t kAhead = 12, kAheadBox2D = 4;
    for (size_t i = 0; i < bodies.size(); ++i) {
        if (i + kAhead < bodies.size()) prefetchStepState(*bodies[i + kAhead], false);
        // A held body is known from its own first line: its Box2D body is not read at all.
        if (i + kAheadBox2D < bodies.size() && bodies[i + kAheadBox2D]->body_ && !bodies[i + kAheadBox2D]->held_)
            prefetchBox2D(bodies[i + kAheadBox2D]->body_);
        RigidBody* rb = bodies[i];
        b2Body* b = rb->body_;
        if (!b || rb->held_ || b->GetType() != b2_dynamicBody || !b->IsAwake() || !b->IsEnabled()) {
            if (rb->fastLastStep_) rb->fastLastStep_ = false;
            continue;
        }
        const float v2 = b->GetLinearVelocity().LengthSquared();
        const bool fast = v2 > wakeSpeed;
        const bool turnedFast = fast && (fastUnknown || !rb->fastLastStep_ || rb->nearHeld_);
        if (rb->fastLastStep_ != fast) rb->fastLastStep_ = fast;
        if (rb->nearHeld_) rb->nearHeld_ = false;
        // A body held in a heap is let go before anything fast comes into it, so that it is
        // pushed as it would have been, not hit like a wall. Box2D keeps a contact for each pair
        // of bodies whose boxes (grown by their motion) overlap, touching or not: those are
        // what may reach it within the step. Only a body that turned fast, or came near a held
        // one since the last step, has any to find: the others' contacts were looked at the
        // step before and let go what they reached (a body held since has had its contacts
        // made afresh, and its jointed neighbours noted).
        if (heldCount > 0 && turnedFast) {
            auto noteHeld = [&](b2Body* other) {
                if (other->GetType() != b2_staticBody) return;
                if (RigidBody* rb = rigidBodyOf(other); rb && rb->held_) releaseQueue.push_back(rb);
            };
            for (const b2ContactEdge* e = b->GetContactList(); e; e = e->next) noteHeld(e->other);
            // A fast part of a figure that is partly held sets the whole figure going.
            for (const b2JointEdge* je = b->GetJointList(); je; je = je->next) noteHeld(je->other);
        }
        if (!settings.sweepFastBodies) continue;
        const float travel = v2 * dt * dt;
        // Continuous bodies are swept at every step anyway (their mode is looked at only for
        // the few fast ones: it is on another line of the body).
        if (travel < kSlowTravel * kSlowTravel || rb->collisionDetection_ == CollisionDetection::Continuous) continue;
        // Half the thickness, as the step's pushes (a joint pulling, a body landing on it) can
        // make it faster than it was at the start.
        const float thin = 0.5f * thinnest(b);
        if (travel <= thin * thin) continue;
        rb->sweepStart_ = toVec(b->GetPosition());
        rb->sweepStartAngle_ = b->GetAngle();
        rb->fastThisStep_ = true;
        sweepers.push_back(rb);
    }
    const std::vector<RigidBody*> reached = std::move(releaseQueue);
    releaseQueue.clear();
    // Only what it reaches: what lies on those is in their contacts from the next step on.
    for (RigidBody* rb : reached) release(*rb, false);
}

void PhysicsWorldImpl::refreshContacts() {
    heldContactsStale = false;
    // A body that changed type has its contacts made by Box2D only at the end of the next step,
    // so for one step it would sink into what it lies on and let what comes pass into it. A
    // fixture added makes Box2D look for new contacts at the start of the step instead; this one
    // touches nothing and goes at once.
    if (!ground) return;
    b2CircleShape dot;
    dot.m_radius = kMinRadius;
    b2FixtureDef def;
    def.shape = &dot;
    def.isSensor = true;
    def.filter.maskBits = 0;
    ground->DestroyFixture(ground->CreateFixture(&def));
}

namespace {

struct FixtureCollector : b2QueryCallback {
    std::vector<b2Fixture*> found;
    bool ReportFixture(b2Fixture* f) override {
        found.push_back(f);
        return true;
    }
};

// Whether shape a, moving from `from` to `to`, goes into shape b (standing at `at`), which it
// touches at the start: whether at its end pose their cores (the shapes without their contact
// skin) overlap, or it has come out on b's far side. Resting on b, rolling or sliding along it
// (over the seams between ground pieces too) or leaving it is left to the step's contact,
// which already held the two apart; stopping it there would freeze it in place.
bool passesInto(const b2DistanceProxy& a, const b2DistanceProxy& b, const b2Transform& from, const b2Transform& to,
                const b2Transform& at) {
    auto cores = [&](const b2Transform& pose, b2DistanceOutput& out) {
        b2DistanceInput in;
        in.proxyA = a;
        in.proxyB = b;
        in.transformA = pose;
        in.transformB = at;
        in.useRadii = false;
        b2SimplexCache cache;
        cache.count = 0;
        b2Distance(&out, &cache, &in);
    };
    b2DistanceOutput before, after;
    cores(from, before);
    cores(to, after);
    if (before.distance <= 0 || after.distance <= 0) return true;
    return b2Dot(before.pointB - before.pointA, after.pointB - after.pointA) < 0;
}

b2AABB unionOf(const b2AABB& a, const b2AABB& b) {
    b2AABB r;
    r.Combine(a, b);
    return r;
}

}  // namespace

// Our own continuous collision for the few bodies that ask for it (Box2D's is one switch for
// the whole world and dominates the cost of piles): the body's motion over the step is swept
// against the solid shapes near its path, and if it would have passed into one, the body is
// put back at the time of impact. Its velocity is kept, so the next step's contact stops it.
void PhysicsWorldImpl::sweepContinuous(RigidBody& rb) {
    b2Body* body = rb.body_;
    const b2Vec2 start = toB2(rb.sweepStart_);
    const b2Vec2 end = body->GetPosition();
    const float a0 = rb.sweepStartAngle_, a1 = body->GetAngle();
    if ((end - start).LengthSquared() < b2_linearSlop * b2_linearSlop) return;

    b2Sweep sweep;
    sweep.localCenter = body->GetLocalCenter();
    sweep.c0 = start + b2Mul(b2Rot(a0), sweep.localCenter);
    sweep.c = body->GetWorldCenter();
    sweep.a0 = a0;
    sweep.a = a1;
    sweep.alpha0 = 0;
    const b2Transform startXf(start, b2Rot(a0));

    // A body marked continuous is swept against everything solid. One swept only for being fast
    // this step is swept against what stands (static and kinematic bodies), as the world's own
    // continuous collision would: against moving bodies, which are compared where they end the
    // step, a heap or a cloud of parts falling together would stop one another at every step
    // and hang in the air.
    const bool bullet = rb.collisionDetection_ == CollisionDetection::Continuous;
    float tMin = 1;
    FixtureCollector near;
    for (b2Fixture* fa = body->GetFixtureList(); fa; fa = fa->GetNext()) {
        if (fa->IsSensor()) continue;
        b2AABB from, to;
        fa->GetShape()->ComputeAABB(&from, startXf, 0);
        fa->GetShape()->ComputeAABB(&to, body->GetTransform(), 0);
        near.found.clear();
        world.QueryAABB(&near, unionOf(from, to));
        for (b2Fixture* fb : near.found) {
            b2Body* other = fb->GetBody();
            if (other == body || fb->IsSensor() || !shouldCollide(fa, fb)) continue;
            if (!bullet && other->GetType() == b2_dynamicBody) continue;
            bool jointed = false;
            for (b2JointEdge* je = body->GetJointList(); je; je = je->next)
                if (je->other == other && !je->joint->GetCollideConnected()) jointed = true;
            if (jointed) continue;
            b2TOIInput in;
            in.proxyA.Set(fa->GetShape(), 0);
            in.proxyB.Set(fb->GetShape(), 0);
            in.sweepA = sweep;
            in.sweepB.localCenter = other->GetLocalCenter();
            in.sweepB.c0 = in.sweepB.c = other->GetWorldCenter();
            in.sweepB.a0 = in.sweepB.a = other->GetAngle();
            in.sweepB.alpha0 = 0;
            in.tMax = tMin;
            b2TOIOutput out;
            b2TimeOfImpact(&out, &in);
            if (out.state != b2TOIOutput::e_touching || out.t >= tMin) continue;
            // Touching at the start: stopped only when it goes on deep into the shape. Resting
            // on it, rolling or sliding along it, or leaving it (pushed off by a blast it sits
            // in) is the step's contact's business; stopping it there would freeze it in place
            // for as long as the two touch.
            if (out.t <= 0 && !passesInto(in.proxyA, in.proxyB, startXf, body->GetTransform(), other->GetTransform()))
                continue;
            tMin = out.t;
        }
    }
    if (tMin >= 1) return;
    b2Transform xf;
    sweep.GetTransform(&xf, tMin);
    body->SetTransform(xf.p, a0 + tMin * (a1 - a0));
}

void PhysicsWorldImpl::wakeAround(b2Body* body) {
    if (RigidBody* self = rigidBodyOf(body); self && self->held_) release(*self, false);
    for (b2ContactEdge* e = body->GetContactList(); e; e = e->next) wake(e->other);
    if (!body->IsEnabled()) return;
    // Bodies it overlaps without a contact yet (asleep when it arrived) wake too, so that the
    // next step finds the contact.
    // Collected first: releasing a held body changes the tree being searched.
    struct Waker : b2QueryCallback {
        b2Body* self;
        std::vector<b2Body*> found;
        bool ReportFixture(b2Fixture* f) override {
            if (f->GetBody() != self) found.push_back(f->GetBody());
            return true;
        }
    } waker;
    waker.self = body;
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext())
        for (int i = 0; i < f->GetShape()->GetChildCount(); ++i) world.QueryAABB(&waker, f->GetAABB(i));
    for (b2Body* b : waker.found) wake(b);
}

void PhysicsWorldImpl::wake(b2Body* body) {
    RigidBody* rb = heldCount > 0 ? rigidBodyOf(body) : nullptr;
    if (rb && rb->held_) release(*rb, true);
    else body->SetAwake(true);
}

void PhysicsWorldImpl::settle(float dt) {
    if (!settings.allowSleeping) return;
    const float speed = settings.restSpeed * settings.restSpeed;
    const float distance = settings.restDistance * settings.restDistance;
    const float angle = settings.restAngle * kDegToRad;
    const float creep = settings.restStragglerSpeed * settings.restStragglerSpeed;
    const int n = static_cast<int>(bodies.size());
    if (restState.size() != size_t(n)) {
        restState.assign(n, 0);
        restBody.assign(n, nullptr);
        restGraphStale = true;
    }
    int resting = 0, awakeDynamic = 0;
    // Bodies and their Box2D bodies are spread over the heap: fetched a few steps ahead.
    constexpr int kAhead = 12, kAheadBox2D = 4;
    for (int s = 0; s < n; ++s) {
        if (s + kAhead < n) prefetchStepState(*bodies[s + kAhead], false);
        if (s + kAheadBox2D < n && bodies[s + kAheadBox2D]->body_ && !bodies[s + kAheadBox2D]->held_)
            prefetchBox2D(bodies[s + kAheadBox2D]->body_);
        RigidBody* rb = bodies[s];
        b2Body* b = rb->body_;
        if (restBody[s] != b) restBody[s] = b, restGraphStale = true;
        const uint8_t was = restState[s];
        restState[s] = 0;
        if (rb->held_) {
            // Held still in its figure; like a static body, it holds no group together.
            if (!(was & kInGroup)) restGraphStale = true;
            restState[s] = kInGroup | kHeld;
            continue;
        }
        if (!b || b->GetType() == b2_staticBody || !b->IsEnabled()) {
            if (was & kInGroup) restGraphStale = true;
            continue;
        }
        if (!(was & kInGroup)) restGraphStale = true;
        if (!b->IsAwake()) {
            restState[s] = kInGroup;
            rb->restClock_ = -1;  // a body woken later starts its rest afresh
            rb->resting_ = false;
            continue;
        }
        const Vec2 p = toVec(b->GetPosition());
        const float v2 = b->GetLinearVelocity().LengthSquared();
        // Each window of restTime seconds ends with a verdict: did the body stay near where the
        // window began? A slow creep over many windows still counts as rest.
        bool verdict = true;
        if (rb->restClock_ >= 0 && v2 <= speed) {
            rb->restClock_ += dt;
            if (rb->restClock_ < settings.restTime) verdict = false;
            else rb->resting_ = glm::dot(p - rb->restPosition_, p - rb->restPosition_) <= distance &&
                                std::fabs(b->GetAngle() - rb->restAngle_) <= angle;
        } else {
            rb->resting_ = false;
        }
        if (verdict) {
            rb->pushedLastWindow_ = rb->pushedInWindow_;
            rb->pushedInWindow_ = false;
            rb->restClock_ = 0;
            rb->restPosition_ = p;
            rb->restAngle_ = b->GetAngle();
        }
        resting += rb->resting_ ? 1 : 0;
        const bool kinematic = b->GetType() == b2_kinematicBody;
        awakeDynamic += kinematic ? 0 : 1;
        restState[s] = uint8_t(kInGroup | kAwake | (rb->resting_ ? kResting : 0) |
                               (!rb->resting_ && v2 > creep ? kTooFast : 0) |
                               (kinematic || rb->pushedLastWindow_ || rb->pushedInWindow_ ? kNotHeld : 0));
    }
    if (resting == 0) return;
    if (restGraphStale) findJointedGroups();
    std::fill(restBlocked.begin(), restBlocked.end(), 0);
    for (int s = 0; s < n; ++s)
        if (restState[s] & kTooFast) restBlocked[restJointed[s]] = 1;

    // The groups are Box2D's islands: a body put to sleep while anything it touches or is
    // jointed to stays awake would be woken again at the next step. Static bodies (the ground,
    // colliders' own bodies) hold no group together.
    // A group may sleep when its awake bodies have rested over their last window, all but a few
    // stragglers in a big heap (one limb jittering somewhere in it at any moment) that still
    // move no faster than a creep. Only a group with a resting body can pass (or, with no share
    // asked for, any group), so each is walked from such a body, along touching contacts and
    // joints, and the walk stops at the first body it reaches that moves faster than a creep: in
    // a heap that is still tumbling that comes within a few bodies, and a group already asleep
    // is never walked (walking every contact of the world at every step cost as much as a tenth
    // of the frame in a big pile). Whether a group sleeps depends on the group alone, not on
    // where its walk began or in which order it went.
    // What the walk reads of each body was noted above by slot, and a Box2D body is found by
    // the table of slots: in a big pile the bodies and their RigidBody are far apart in memory,
    // and reading them for every contact made the walk wait on memory at each step.
    if (restSeen.size() < size_t(n)) {
        restSeen.resize(n, 0);
    }
    if (++restPass == 0) {  // the stamps wrapped round: start them afresh
        std::fill(restSeen.begin(), restSeen.end(), 0);
        std::fill(restFigureSeen.begin(), restFigureSeen.end(), 0);
        std::fill(restChecked.begin(), restChecked.end(), 0);
        restPass = 1;
    }
    for (int s = 0; s < n; ++s) {
        const uint8_t first = restState[s];
        if (!(first & kAwake) || restSeen[s] == restPass || !((first & kResting) || settings.restShare <= 0)) continue;
        // A figure with one part too fast, or one that an earlier walk of this pass found in a
        // group that cannot sleep, fails without a look at what it touches.
        const int figure = restJointed[s];
        if (restBlocked[figure]) continue;
        // A figure that last failed by a chain of figures touching up to a blocked one fails
        // again while the chain's contacts still hold: one contact looked up per figure, where
        // the walk read every contact of every figure it went through.
        if (witnessesHold(figure)) continue;
        restQueue.clear();
        restQueue.push_back(s);
        restSeen[s] = restPass;
        restEntered[figure] = {};
        restFigureSeen[figure] = restPass;
        int awake = 0, still = 0;
        bool failed = false;
        int from = s;  // the body whose contacts the walk is reading
        auto reach = [&](const b2Body* other, const b2Contact* contact) {
            const int j = restSlots.find(other);
            if (j < 0 || !(restState[j] & kInGroup) || (restState[j] & kHeld)) return;
            const int to = restJointed[j];
            if (restBlocked[to]) {
                failed = true;
                if (contact) {
                    // The witnesses: this figure points at the blocked one, those on the way
                    // from the first figure here at the next one on it, the others back the
                    // way the walk entered them.
                    RestWitness next{from, j, contact};
                    for (int f = restJointed[from]; next.contact; ) {
                        const RestWitness back = restEntered[f];
                        restWitness[f] = next;
                        next = {back.other, back.body, back.contact};
                        if (back.contact) f = restJointed[back.other];
                    }
                }
            } else if (contact && restFigureSeen[to] != restPass) {
                restFigureSeen[to] = restPass;
                restEntered[to] = {j, from, contact};
                restWitness[to] = restEntered[to];
            }
            if (restSeen[j] != restPass) restSeen[j] = restPass, restQueue.push_back(j);
        };
        for (size_t q = 0; q < restQueue.size() && !failed; ++q) {
            const int i = from = restQueue[q];
            if (restState[i] & kAwake) {
                ++awake;
                still += (restState[i] & kResting) ? 1 : 0;
            }
            const b2Body* b = restBody[i];
            // After a step no solid contact has a trigger in it: the filter refuses triggers'
            // pairs and ends the contacts of a collider turned into a trigger before they are
            // updated.
            for (const b2ContactEdge* e = b->GetContactList(); e && !failed; e = e->next) {
                const b2Contact* c = e->contact;
                if (c->IsTouching() && c->IsEnabled()) reach(e->other, c);
            }
            for (const b2JointEdge* je = b->GetJointList(); je && !failed; je = je->next) reach(je->other, nullptr);
        }
        if (failed) {
            // Whatever later walks reach of it belongs to the same group, and so does the rest
            // of each figure it went into.
            for (int i : restQueue) restBlocked[restJointed[i]] = 1;
            continue;
        }
        if (float(still) < settings.restShare * float(awake)) continue;
        for (int i : restQueue) {
            if (!(restState[i] & kAwake)) continue;
            restBody[i]->SetAwake(false);
            restState[i] &= uint8_t(~kAwake);
            bodies[i]->restClock_ = -1;
            bodies[i]->resting_ = false;
        }
    }
    if (settings.heapSleepBodies > 0 && awakeDynamic >= settings.heapSleepBodies) holdRestingBodies();
}

void PhysicsWorldImpl::holdRestingBodies() {
    // Body by body, not figure by figure: in a heap some limb of nearly every figure is always
    // sliding. A part held still holds the joints of its figure's free parts in place, as a
    // pinned part would; the figure moves again whole (release).
    const int n = static_cast<int>(restState.size());
    for (int s = 0; s < n; ++s) {
        const uint8_t state = restState[s];
        if ((state & (kAwake | kResting | kNotHeld)) != (kAwake | kResting)) continue;
        hold(*bodies[s]);
        restState[s] = kInGroup | kHeld;
    }
}

void PhysicsWorldImpl::hold(RigidBody& rb) {
    if (rb.held_ || !rb.body_) return;
    noteTouching(rb.body_);
    // Its contacts are made afresh (notePair sees them); its joints stay, so its jointed
    // neighbours are near a held body from now on.
    for (const b2JointEdge* je = rb.body_->GetJointList(); je; je = je->next)
        if (RigidBody* other = rigidBodyOf(je->other); other && !other->held_) other->nearHeld_ = true;
    rb.body_->SetType(b2_staticBody);  // still, asleep, and its contacts made afresh
    heldContactsStale = true;
    rb.held_ = true;
    ++heldCount;
    rb.restClock_ = -1;
    rb.resting_ = false;
}

void PhysicsWorldImpl::release(RigidBody& first, bool around) {
    if (!first.held_) return;
    std::vector<RigidBody*> figure;
    auto releaseOne = [&](RigidBody& rb) {
        rb.held_ = false;
        --heldCount;
        noteTouching(rb.body_);
        rb.body_->SetType(b2_dynamicBody);
        heldContactsStale = true;
        applyMass(rb);
        rb.body_->SetAwake(true);
        rb.restClock_ = -1;
        rb.resting_ = false;
        if (rb.hasPending()) rb.markPending();
        figure.push_back(&rb);
    };
    // Through every body the joints reach, held or not: the parts between may be free.
    std::vector<b2Body*> reached{first.body_};
    releaseOne(first);
    for (size_t q = 0; q < reached.size(); ++q)
        for (b2JointEdge* je = reached[q]->GetJointList(); je; je = je->next) {
            b2Body* other = je->other;
            if (std::find(reached.begin(), reached.end(), other) != reached.end()) continue;
            RigidBody* o = rigidBodyOf(other);
            if (!o) continue;  // the ground: the figure ends there
            reached.push_back(other);
            if (o->held_) releaseOne(*o);
        }
    if (!around) return;
    for (RigidBody* rb : figure) releaseAround(rb->body_);
}

void PhysicsWorldImpl::releaseAround(b2Body* body) {
    if (heldCount == 0) return;
    // Held bodies touch no other held body (Box2D keeps no contact between two fixed bodies):
    // those it may lie on or carry are found by overlap.
    struct Finder : b2QueryCallback {
        b2Body* self;
        std::vector<RigidBody*> found;
        bool ReportFixture(b2Fixture* f) override {
            b2Body* b = f->GetBody();
            if (b == self || b->GetType() != b2_staticBody) return true;
            if (RigidBody* rb = rigidBodyOf(b); rb && rb->held_) found.push_back(rb);
            return true;
        }
    } finder;
    finder.self = body;
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext())
        for (int i = 0; i < f->GetShape()->GetChildCount(); ++i) world.QueryAABB(&finder, f->GetAABB(i));
    for (RigidBody* rb : finder.found) release(*rb, false);
}

void PhysicsWorldImpl::notePair(b2Fixture* a, b2Fixture* b) {
    b2Body* ba = a->GetBody();
    b2Body* bb = b->GetBody();
    if (ba->GetType() == b2_staticBody) std::swap(ba, bb);
    if (ba->GetType() != b2_dynamicBody || bb->GetType() != b2_staticBody) return;
    RigidBody* held = rigidBodyOf(bb);
    if (!held || !held->held_) return;
    if (RigidBody* mover = rigidBodyOf(ba)) mover->nearHeld_ = true;
}

void PhysicsWorldImpl::noteTouching(b2Body* body) {
    for (const b2ContactEdge* e = body->GetContactList(); e; e = e->next) {
        const b2Contact* c = e->contact;
        if (!c->IsTouching()) continue;
        const Collider* a = colliderOf(c->GetFixtureA());
        const Collider* b = colliderOf(c->GetFixtureB());
        if (a && b) remadePairs[pairKey(a->id_, b->id_)] = steps;
    }
}

bool PhysicsWorldImpl::witnessJoins(const RestWitness& w) const {
    if (!w.contact || !(restState[w.body] & kInGroup) || !(restState[w.other] & kInGroup)) return false;
    // The contact is compared before it is read: it may have ended since, and its memory gone
    // to another.
    for (const b2ContactEdge* e = restBody[w.body]->GetContactList(); e; e = e->next)
        if (e->contact == w.contact)
            return e->other == restBody[w.other] && e->contact->IsTouching() && e->contact->IsEnabled();
    return false;
}

bool PhysicsWorldImpl::witnessesHold(int figure) {
    // Followed until a blocked figure (proved: the whole chain is blocked), a broken contact or
    // a figure already looked at in this pass without a proof (not proved: the chain is
    // marked so, and a later walk goes the long way).
    restChain.clear();
    bool proved = false;
    for (int f = figure;;) {
        if (restBlocked[f]) {
            proved = true;
            break;
        }
        if (restChecked[f] == restPass) break;
        restChecked[f] = restPass;
        restChain.push_back(f);
        const RestWitness& w = restWitness[f];
        if (!witnessJoins(w)) break;
        f = restJointed[w.other];
    }
    if (proved)
        for (int f : restChain) restBlocked[f] = 1;
    return proved;
}

void PhysicsWorldImpl::findJointedGroups() {
    restGraphStale = false;
    restSlots.rebuild(restBody);
    const int n = static_cast<int>(restBody.size());
    restJointed.assign(n, -1);
    int groups = 0;
    for (int s = 0; s < n; ++s) {
        if (!(restState[s] & kInGroup) || restJointed[s] >= 0) continue;
        restQueue.clear();
        restQueue.push_back(s);
        restJointed[s] = groups;
        for (size_t q = 0; q < restQueue.size(); ++q)
            for (const b2JointEdge* je = restBody[restQueue[q]]->GetJointList(); je; je = je->next) {
                const int j = restSlots.find(je->other);
                if (j < 0 || !(restState[j] & kInGroup) || restJointed[j] >= 0) continue;
                restJointed[j] = groups;
                restQueue.push_back(j);
            }
        ++groups;
    }
    restBlocked.assign(groups, 0);
    restWitness.assign(groups, RestWitness{});
    restEntered.assign(groups, RestWitness{});
    restFigureSeen.assign(groups, 0);
    restChecked.assign(groups, 0);
}

void PhysicsWorldImpl::writeBack() {
    // Siblings come one after another (bodies are sorted by depth, then creation), so one
    // remembered parent saves inverting its matrix and reading its angles for each child.
    struct {
        const SceneObject* parent = nullptr;
        uint64_t version = 0;
        glm::mat4 inverse{1.0f};
        float z = 0;      // the parent's world z angle, degrees
        bool flat = false;  // its world rotation is about z alone
    } cache;
    // Bodies and their objects are spread over the heap: fetch them a few steps ahead, or the
    // loop waits on memory for each pose it writes.
    constexpr size_t kAheadBody = 16, kAheadObject = 11, kAheadChildList = 6, kAheadChildren = 3;
    for (size_t i = 0; i < bodies.size(); ++i) {
        if (i + kAheadBody < bodies.size()) prefetchStepState(*bodies[i + kAheadBody]);
        if (i + kAheadObject < bodies.size()) {
            // Nothing of a held body is written: neither its object nor its Box2D body is fetched.
            const RigidBody* ahead = bodies[i + kAheadObject];
            if (!ahead->held_) {
                ahead->object().prefetchTransform();
                if (ahead->body_) __builtin_prefetch(ahead->body_);
            }
        }
        if (i + kAheadChildList < bodies.size() && !bodies[i + kAheadChildList]->held_)
            bodies[i + kAheadChildList]->object().prefetchChildList();
        if (i + kAheadChildren < bodies.size() && !bodies[i + kAheadChildren]->held_)
            bodies[i + kAheadChildren]->object().prefetchChildrenDirtyFlags();
        RigidBody* rb = bodies[i];
        b2Body* body = rb->body_;
        if (!body || rb->held_ || body->GetType() == b2_staticBody || !body->IsAwake() || !body->IsEnabled()) continue;
        const b2Vec2 p = body->GetPosition();
        const float angle = body->GetAngle();
        if (!sane(toVec(p)) || !finite(angle) || !finite(toVec(body->GetLinearVelocity()))) {
            log::error("RigidBody on '", rb->object().path(), "': the simulation gave a non-finite or far-off pose; reset to its last one");
            body->SetTransform(toB2(rb->posePosition_), rb->poseAngle_);
            body->SetLinearVelocity({0, 0});
            body->SetAngularVelocity(0);
            continue;
        }
        rb->posePosition_ = toVec(p);
        rb->poseAngle_ = angle;
        SceneObject& o = rb->object();
        const float degrees = rb->mirror_ * angle * kRadToDeg;
        const SceneObject* parent = o.parent();
        const bool untilted = rb->tilt_ == Vec2(0, 0);
        auto keptZ = [](float z) { return finite(z) ? z : 0.0f; };  // a non-finite z written by code heals here
        if (!parent) {
            o.setLocalPose({p.x, p.y, keptZ(o.localPosition().z)}, {rb->tilt_.x, rb->tilt_.y, degrees});
            rb->stampParentVersion_ = 0;
        } else {
            // Writing a child never changes its parent, and parents are written before their
            // children, so a remembered parent is still as remembered.
            if (cache.parent != parent) {
                cache.parent = parent;
                cache.version = parent->transformVersion();
                cache.inverse = parent->worldToLocal();
                const Vec3 e = eulerFromQuat(parent->rotation());
                cache.flat = e.x == 0 && e.y == 0;
                cache.z = e.z;
            }
            const Vec3& local = o.localEulerAngles();
            if (cache.flat && untilted && local.x == 0 && local.y == 0) {
                // Under a parent turned about z alone, x and y do not mix with z: the local z
                // (and with it the world z) stays, and the object's matrix need not be computed.
                const glm::vec4 l = cache.inverse * glm::vec4(p.x, p.y, 0.0f, 1.0f);
                o.setLocalPose({l.x, l.y, keptZ(o.localPosition().z)}, {0, 0, degrees - cache.z});
            } else {
                o.setPosition({p.x, p.y, keptZ(o.position().z)});
                o.setEulerAngles({rb->tilt_.x, rb->tilt_.y, degrees});
            }
            rb->stampParentVersion_ = cache.version;
        }
        rb->stampPosition_ = o.localPosition();
        rb->stampEuler_ = o.localEulerAngles();
        rb->stampScale_ = o.localScale();
        rb->stampParent_ = parent;
        rb->localWritten_ = false;  // raised by the writes just made
        rb->writtenAt_ = steps;
    }
    // Only after every write: a parent's write moves its children's transforms too.
    // Colliders on other objects than their body's (the loose ones) moved with it; those on its
    // own object are followed through the body's stamp.
    for (Collider* c : looseColliders)
        if (c->owner_ && c->owner_->writtenAt_ == steps) c->syncedVersion_ = c->object().transformVersion();
}

}  // namespace sy
