// The world: its settings, the registration of components, and the step in its fixed order
// (see PhysicsWorld.h). Bodies, colliders, joints and events each have their own file.
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <ctime>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/PhysicsInternal.h"

namespace sy {
namespace {

// Live worlds, the current one last.
std::vector<PhysicsWorld*>& liveWorlds() {
    static std::vector<PhysicsWorld*> worlds;
    return worlds;
}

}  // namespace

std::vector<PhysicsWorld*>& livePhysicsWorlds() { return liveWorlds(); }

namespace {
double threadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + 1e-9 * double(t.tv_nsec);
}
}  // namespace

// --- PhysicsWorldImpl ---

namespace {
uint32_t gWorldSerial = 0;
}  // namespace

PhysicsWorldImpl::PhysicsWorldImpl(PhysicsWorld& o, const PhysicsSettings& s)
    : owner(o), serial(++gWorldSerial), settings(s), world(toB2(finite(s.gravity) ? s.gravity : Vec2(0, -9.81f))) {
    world.SetContactListener(&callbacks);
    world.SetContactFilter(&callbacks);
    world.SetDestructionListener(&callbacks);
    world.SetAllowSleeping(s.allowSleeping);
    world.SetContinuousPhysics(s.continuousPhysics);
    settings.velocityIterations = std::clamp(s.velocityIterations, 1, 100);
    settings.positionIterations = std::clamp(s.positionIterations, 1, 100);
    b2BodyDef def;
    ground = world.CreateBody(&def);
}

PhysicsWorldImpl::~PhysicsWorldImpl() {
    // Components outlive the world in some teardown orders: leave them holding nothing.
    for (RigidBody* rb : bodies) {
        unwatch(*rb);
        rb->world_ = nullptr;
        rb->body_ = nullptr;
        rb->slot_ = -1;
        rb->queued_ = false;
        rb->colliders_.clear();
    }
    for (Collider* c : colliders) {
        c->world_ = nullptr;
        c->body_ = nullptr;
        c->ownBody_ = nullptr;
        c->owner_ = nullptr;
        c->slot_ = -1;
        c->queued_ = false;
        c->fixtures_.clear();
    }
    for (Joint* j : joints) {
        j->world_ = nullptr;
        j->joint_ = nullptr;
        j->slot_ = -1;
        j->queued_ = false;
    }
    for (PointEffector* e : effectors) {
        e->world_ = nullptr;
        e->slot_ = -1;
    }
}

void PhysicsWorldImpl::addBody(RigidBody& rb) {
    rb.world_ = &owner;
    rb.slot_ = static_cast<int>(bodies.size());
    bodies.push_back(&rb);
    bodyOrderDirty = true;
    queueBody(rb);
    // Colliders below may belong to this body from now on.
    queueCollidersBelow(rb.object());
}

void PhysicsWorldImpl::markMassDirty(RigidBody& rb) {
    if (rb.massDirty_) return;
    rb.massDirty_ = true;
    massQueue.push_back(&rb);
}

void PhysicsWorldImpl::removeBody(RigidBody& rb) {
    unqueue(bodyQueue, rb);
    destroyBody(rb);
    std::erase(massQueue, &rb);
    rb.massDirty_ = false;
    swapRemove(bodies, rb);
    bodyOrderDirty = true;
    rb.world_ = nullptr;
}

void PhysicsWorldImpl::addCollider(Collider& c) {
    c.world_ = &owner;
    c.slot_ = static_cast<int>(colliders.size());
    colliders.push_back(&c);
    if (c.isTrigger_) triggers.push_back(&c);
    queueCollider(c);
}

void PhysicsWorldImpl::removeCollider(Collider& c) {
    unqueue(colliderQueue, c);
    dropFixtures(c);
    std::erase(triggers, &c);
    std::erase(looseColliders, &c);
    c.loose_ = false;
    swapRemove(colliders, c);
    c.world_ = nullptr;
}

void PhysicsWorldImpl::addJoint(Joint& j) {
    j.world_ = &owner;
    j.slot_ = static_cast<int>(joints.size());
    joints.push_back(&j);
    queueJoint(j);
}

void PhysicsWorldImpl::removeJoint(Joint& j) {
    unqueue(jointQueue, j);
    destroyJoint(j);
    swapRemove(joints, j);
    j.world_ = nullptr;
}

void PhysicsWorldImpl::addEffector(PointEffector& e) {
    e.world_ = &owner;
    e.slot_ = static_cast<int>(effectors.size());
    effectors.push_back(&e);
}

void PhysicsWorldImpl::removeEffector(PointEffector& e) {
    swapRemove(effectors, e);
    e.world_ = nullptr;
}

void PhysicsWorldImpl::queueBody(RigidBody& rb) {
    if (rb.queued_) return;
    rb.queued_ = true;
    bodyQueue.push_back(&rb);
}

void PhysicsWorldImpl::queueCollider(Collider& c) {
    if (c.queued_ || c.world_ != &owner) return;
    c.queued_ = true;
    colliderQueue.push_back(&c);
}

void PhysicsWorldImpl::queueJoint(Joint& j) {
    if (j.queued_ || j.world_ != &owner) return;
    j.queued_ = true;
    jointQueue.push_back(&j);
}

void PhysicsWorldImpl::queueCollidersBelow(SceneObject& root) {
    root.visit([&](SceneObject& o) {
        for (auto& b : o.behaviours())
            if (auto* c = dynamic_cast<Collider*>(b.get()); c && c->world_ == &owner) queueCollider(*c);
    }, false);
}

void PhysicsWorldImpl::colliderDeleted(Collider& c) {
    for (const Collider::IgnoredPair& p : c.ignored_) {
        ignored.erase(pairKey(c.id_, p.other->id_));
        std::erase_if(p.other->ignored_, [&c](const Collider::IgnoredPair& q) { return q.other == &c; });
        p.other->refreshIgnoreMask();
    }
    if (dispatching)
        for (auto& e : *dispatching) {
            if (e.a == &c) e.a = nullptr;
            if (e.b == &c) e.b = nullptr;
        }
}

// --- the step ---

void PhysicsWorldImpl::step(float dt) {
    if (stepping || !(dt > 0) || !finite(dt)) return;
    lastDt = dt;
    sync();
    findTriggerOverlaps();
    applyEffectors();
    sweepers.clear();
    if (!pendingBodies.empty()) {
        auto list = std::move(pendingBodies);
        pendingBodies.clear();
        constexpr size_t kAhead = 8, kAheadBox2D = 4;
        for (size_t i = 0; i < list.size(); ++i) {
            if (i + kAhead < list.size()) prefetchQueuedWork(*list[i + kAhead]);
            if (i + kAheadBox2D < list.size() && list[i + kAheadBox2D]->body_) prefetchBox2D(list[i + kAheadBox2D]->body_);
            RigidBody* rb = list[i];
            rb->listed_ = false;
            if (rb->body_) applyPending(*rb, dt);
        }
    }
    if (settings.sweepFastBodies || heldCount > 0) markFastBodies(dt);
    if (heldContactsStale) refreshContacts();

    stepping = true;
    const double before = threadSeconds();
    world.Step(dt, settings.velocityIterations, settings.positionIterations);
    box2dSeconds += threadSeconds() - before;
    stepping = false;
    ++steps;

    // After the step none of the swept bodies' lines are left in the cache (four of each
    // RigidBody and its Box2D body are read): fetched a few ahead.
    constexpr size_t kAheadSweeper = 8, kAheadSweeperBox2D = 4;
    for (size_t i = 0; i < sweepers.size(); ++i) {
        if (i + kAheadSweeper < sweepers.size()) prefetchSweepState(*sweepers[i + kAheadSweeper]);
        if (i + kAheadSweeperBox2D < sweepers.size())
            if (const b2Body* b = sweepers[i + kAheadSweeperBox2D]->body_) prefetchBox2D(b);
        afterStep(*sweepers[i]);
    }
    settle(dt);
    writeBack();
    dispatch();
    constexpr long long kRemadePairSteps = 1800;  // half a minute at 60 steps a second
    if (!remadePairs.empty() && steps % 60 == 0)
        std::erase_if(remadePairs, [&](const auto& p) { return steps - p.second > kRemadePairSteps; });
}

void PhysicsWorldImpl::flush() {
    if (stepping) return;
    // Bodies first, so that colliders find them.
    while (!bodyQueue.empty() || !colliderQueue.empty()) {
        auto bq = std::move(bodyQueue);
        bodyQueue.clear();
        for (RigidBody* rb : bq) {
            rb->queued_ = false;
            buildBody(*rb);
        }
        auto cq = std::move(colliderQueue);
        colliderQueue.clear();
        for (Collider* c : cq) {
            c->queued_ = false;
            buildCollider(*c);
        }
    }
}

void PhysicsWorldImpl::sync() {
    if (stepping) return;
    flush();
    if (bodyOrderDirty) sortBodies();
    // A body that follows its moved object refits the colliders on that object as it goes;
    // the others (own static bodies, colliders on child objects) are checked here.
    // Siblings come one after another; teleports do not write transforms, so a parent's
    // version read once holds for all of its children.
    // A body whose object raised no write since its stamp still has the stamped parent, and
    // with that parent's version unchanged it was not moved: only the body's first line is
    // read, not its object (in a big pile each was a wait on memory at every step).
    const SceneObject* parent = nullptr;
    uint64_t parentVersion = 0;
    constexpr size_t kAhead = 16;
    for (size_t i = 0; i < bodies.size(); ++i) {
        if (i + kAhead < bodies.size()) __builtin_prefetch(&bodies[i + kAhead]->body_);
        RigidBody* rb = bodies[i];
        if (!rb->body_) continue;
        if (rb->watching_ && !rb->localWritten_) {
            const SceneObject* p = rb->stampParent_;
            if (!p) continue;
            if (p != parent) parent = p, parentVersion = p->transformVersion();
            if (parentVersion == rb->stampParentVersion_) continue;
        }
        const SceneObject* p = rb->object().parent();
        if (p && p != parent) parent = p, parentVersion = p->transformVersion();
        if (moved(*rb, p ? parentVersion : 0)) teleport(*rb);
        else rb->localWritten_ = false;  // written with the values it had: the stamp holds
    }
    for (Collider* c : looseColliders)
        if (c->body_ && c->object().transformVersion() != c->syncedVersion_) refit(*c);

    if (!massQueue.empty()) {
        auto queue = std::move(massQueue);
        massQueue.clear();
        for (RigidBody* rb : queue)
            if (rb->massDirty_) applyMass(*rb);
    }

    if (!jointQueue.empty()) {
        auto queue = std::move(jointQueue);
        jointQueue.clear();
        for (Joint* j : queue) {
            j->queued_ = false;
            if (!buildJoint(*j)) queueJoint(*j);  // waits for its bodies
        }
    }
}

void PhysicsWorldImpl::sortBodies() {
    for (RigidBody* rb : bodies) {
        int depth = 0;
        for (const SceneObject* p = rb->object().parent(); p; p = p->parent()) ++depth;
        rb->depth_ = depth;
    }
    // Parents before children, so that a child's written world pose is not moved again by
    // its parent's write; creation order among equals keeps it deterministic.
    std::sort(bodies.begin(), bodies.end(), [](const RigidBody* a, const RigidBody* b) {
        return a->depth_ != b->depth_ ? a->depth_ < b->depth_ : a->sequence() < b->sequence();
    });
    for (size_t i = 0; i < bodies.size(); ++i) bodies[i]->slot_ = static_cast<int>(i);
    bodyOrderDirty = false;
}

// --- PhysicsWorld ---

PhysicsWorld::PhysicsWorld(const PhysicsSettings& settings)
    : impl_(std::make_unique<PhysicsWorldImpl>(*this, settings)) {
    if (!finite(settings.gravity)) log::error("physics: gravity is not finite; using (0, -9.81)");
    liveWorlds().push_back(this);
}

PhysicsWorld::~PhysicsWorld() {
    std::erase(liveWorlds(), this);
    impl_.reset();
}

PhysicsWorld* PhysicsWorld::current() { return liveWorlds().empty() ? nullptr : liveWorlds().back(); }

void PhysicsWorld::makeCurrent() {
    std::erase(liveWorlds(), this);
    liveWorlds().push_back(this);
}

const PhysicsSettings& PhysicsWorld::settings() const { return impl_->settings; }

void PhysicsWorld::setGravity(Vec2 gravity) {
    if (!finite(gravity) || std::fabs(gravity.x) > kMaxSpeed || std::fabs(gravity.y) > kMaxSpeed) {
        log::error("physics: gravity (", gravity.x, ", ", gravity.y, ") refused");
        return;
    }
    impl_->settings.gravity = gravity;
    impl_->world.SetGravity(toB2(gravity));
}

void PhysicsWorld::setIterations(int velocityIterations, int positionIterations) {
    impl_->settings.velocityIterations = std::clamp(velocityIterations, 1, 100);
    impl_->settings.positionIterations = std::clamp(positionIterations, 1, 100);
}

void PhysicsWorld::setAllowSleeping(bool allow) {
    impl_->settings.allowSleeping = allow;
    impl_->world.SetAllowSleeping(allow);
}

void PhysicsWorld::setContinuousPhysics(bool on) {
    impl_->settings.continuousPhysics = on;
    impl_->world.SetContinuousPhysics(on);
}

void PhysicsWorld::onFixedStep(Engine&, float dt) { step(dt); }
void PhysicsWorld::step(float dt) { impl_->step(dt); }
void PhysicsWorld::syncTransforms() { impl_->sync(); }

void PhysicsWorld::onSceneUnloading(Engine&, Scene&) {
    impl_->pressed.reset();
    impl_->events.clear();
    impl_->eventIndex.clear();
}

int PhysicsWorld::bodyCount() const { return impl_->world.GetBodyCount() - 1; }  // not the ground
int PhysicsWorld::contactCount() const { return impl_->world.GetContactCount(); }

long long PhysicsWorld::stepCount() const { return impl_->steps; }
double PhysicsWorld::box2dSeconds() const { return impl_->box2dSeconds; }

int PhysicsWorld::ignoredPairCount() const { return static_cast<int>(impl_->ignored.size()); }

int PhysicsWorld::awakeBodyCount() const {
    int n = 0;
    for (const b2Body* b = impl_->world.GetBodyList(); b; b = b->GetNext())
        n += (b->IsAwake() && b->GetType() != b2_staticBody) ? 1 : 0;
    return n;
}

void PhysicsWorld::ignoreCollision(Collider& a, Collider& b, bool ignore) { impl_->setIgnored(a, b, ignore); }

void PhysicsWorldImpl::setIgnored(Collider& a, Collider& b, bool ignore) {
    if (&a == &b) return;
    const uint64_t key = pairKey(a.id_, b.id_);
    if (ignore) {
        if (!ignored.insert(key).second) return;
        a.ignored_.push_back({&b, serial});
        b.ignored_.push_back({&a, serial});
        a.ignoreMask_ |= Collider::ignoreBit(b.id_);
        b.ignoreMask_ |= Collider::ignoreBit(a.id_);
        forgetTriggerPairs(a);  // the pass finds the others again; this one stays quiet
    } else {
        if (!ignored.erase(key)) return;
        std::erase_if(a.ignored_, [&](const Collider::IgnoredPair& p) { return p.other == &b && p.world == serial; });
        std::erase_if(b.ignored_, [&](const Collider::IgnoredPair& p) { return p.other == &a && p.world == serial; });
        a.refreshIgnoreMask();
        b.refreshIgnoreMask();
    }
    // Contacts between the two are filtered again at the next step: an existing one ends.
    for (b2Fixture* f : a.fixtures_)
        if (f) f->Refilter();
    for (b2Fixture* f : b.fixtures_)
        if (f) f->Refilter();
}

bool PhysicsWorld::isIgnoringCollision(const Collider& a, const Collider& b) const {
    return impl_->ignored.count(pairKey(a.id(), b.id())) != 0;
}

// --- free functions ---

namespace physics {
PhysicsWorld* world() { return PhysicsWorld::current(); }
Collider* overlapPoint(Vec2 point, const QueryOptions& options) {
    PhysicsWorld* w = world();
    return w ? w->overlapPoint(point, options) : nullptr;
}
std::optional<RaycastHit> raycast(Vec2 from, Vec2 to, const QueryOptions& options) {
    PhysicsWorld* w = world();
    return w ? w->raycast(from, to, options) : std::nullopt;
}
std::vector<Collider*> overlapCircle(Vec2 center, float radius, const QueryOptions& options) {
    PhysicsWorld* w = world();
    return w ? w->overlapCircle(center, radius, options) : std::vector<Collider*>{};
}
void ignoreCollision(Collider& a, Collider& b, bool ignore) {
    if (PhysicsWorld* w = world()) w->ignoreCollision(a, b, ignore);
}
}  // namespace physics

}  // namespace sy
