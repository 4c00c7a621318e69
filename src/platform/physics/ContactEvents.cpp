// Contact and trigger events. Box2D's begin-contact callback queues solid contacts during the
// step (reading only); trigger overlaps come from our own pass before the step, because
// Box2D's sensors skip pairs without a dynamic body and pairs of sleeping bodies. Both are
// dispatched after the step, one event per pair of colliders however many convex pieces touch.
#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/PhysicsInternal.h"

namespace sy {
namespace {

// Nearer than this to an effector's centre, the falloff is taken at this distance (world
// units), so a body at the centre is not pushed with an unbounded force.
constexpr float kMinEffectorDistance = 0.1f;

bool anyHook(const SceneObject& o, uint32_t h) {
    for (auto& b : o.behaviours())
        if (b->hasHook(h)) return true;
    return false;
}

// Whether a hook of this kind would reach anyone on the collider's side.
bool listens(const Collider& c, uint32_t h) {
    if (anyHook(c.object(), h)) return true;
    const RigidBody* rb = c.attachedRigidbody();
    return rb && &rb->object() != &c.object() && anyHook(rb->object(), h);
}

struct FixtureList : b2QueryCallback {
    std::vector<b2Fixture*> found;
    bool ReportFixture(b2Fixture* f) override {
        found.push_back(f);
        return true;
    }
};

}  // namespace

// --- Box2D callbacks: read and queue only ---

void WorldCallbacks::BeginContact(b2Contact* contact) { w_.beginContact(contact); }
bool WorldCallbacks::ShouldCollide(b2Fixture* a, b2Fixture* b) {
    if (!w_.shouldCollide(a, b)) return false;
    if (w_.heldCount > 0) w_.notePair(a, b);
    return true;
}

void WorldCallbacks::SayGoodbye(b2Joint* joint) {
    if (auto* j = reinterpret_cast<Joint*>(joint->GetUserData().pointer)) w_.jointLost(*j);
}

void WorldCallbacks::SayGoodbye(b2Fixture* fixture) { w_.fixtureLost(fixture); }

void PhysicsWorldImpl::jointLost(Joint& j) {
    j.joint_ = nullptr;
    restGraphStale = true;
    queueJoint(j);  // holds again once both bodies are back
}

void PhysicsWorldImpl::fixtureLost(b2Fixture* f) {
    // Colliders drop their fixtures before a body goes; this is the safety net.
    if (Collider* c = colliderOf(f))
        for (auto& mine : c->fixtures_)
            if (mine == f) mine = nullptr, queueCollider(*c);
}

bool PhysicsWorldImpl::shouldCollide(b2Fixture* a, b2Fixture* b) const {
    // Triggers take no part in Box2D's contacts at all: our own pass reports them.
    if (a->IsSensor() || b->IsSensor()) return false;
    const Collider* ca = colliderOf(a);
    const Collider* cb = colliderOf(b);
    if (ca && cb && ignores(*ca, *cb)) return false;
    // Box2D's default filter.
    const b2Filter& fa = a->GetFilterData();
    const b2Filter& fb = b->GetFilterData();
    if (fa.groupIndex == fb.groupIndex && fa.groupIndex != 0) return fa.groupIndex > 0;
    return (fa.maskBits & fb.categoryBits) != 0 && (fa.categoryBits & fb.maskBits) != 0;
}

void PhysicsWorldImpl::beginContact(b2Contact* contact) {
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    if (fa->IsSensor() || fb->IsSensor()) return;
    Collider* a = colliderOf(fa);
    Collider* b = colliderOf(fb);
    if (!a || !b || a == b) return;
    if (!listens(*a, hook::ContactBegin) && !listens(*b, hook::ContactBegin)) return;

    b2WorldManifold wm;
    contact->GetWorldManifold(&wm);
    const int n = contact->GetManifold()->pointCount;
    const b2Vec2 at = n > 0 ? wm.points[0] : fa->GetBody()->GetWorldCenter();
    const b2Vec2 relative = fb->GetBody()->GetLinearVelocityFromWorldPoint(at) - fa->GetBody()->GetLinearVelocityFromWorldPoint(at);
    // A body held in a heap, or let go, has its contacts made again: a pair that touched then
    // and begins again slowly is no new touch.
    if (!remadePairs.empty())
        if (auto it = remadePairs.find(pairKey(a->id_, b->id_)); it != remadePairs.end()) {
            remadePairs.erase(it);
            if (relative.LengthSquared() < settings.heapWakeSpeed * settings.heapWakeSpeed) return;
        }

    // A collider cut into pieces is still one collider: a second piece that begins touching
    // adds its points to the pair's event, and none is made while another piece still touches.
    const bool pieces = a->fixtures_.size() > 1 || b->fixtures_.size() > 1;
    const uint64_t key = pairKey(a->id_, b->id_);
    if (pieces) {
        if (auto it = eventIndex.find(key); it != eventIndex.end()) {
            for (int i = 0; i < n; ++i) events[it->second].points.push_back(toVec(wm.points[i]));
            return;
        }
        for (b2ContactEdge* e = fa->GetBody()->GetContactList(); e; e = e->next) {
            b2Contact* other = e->contact;
            if (other == contact || !other->IsTouching()) continue;
            const Collider* x = colliderOf(other->GetFixtureA());
            const Collider* y = colliderOf(other->GetFixtureB());
            if ((x == a && y == b) || (x == b && y == a)) return;
        }
    }

    PendingEvent ev;
    ev.a = a;
    ev.b = b;
    for (int i = 0; i < n; ++i) ev.points.push_back(toVec(wm.points[i]));
    ev.normal = toVec(wm.normal);
    ev.relativeVelocity = toVec(relative);
    if (pieces) eventIndex.emplace(key, events.size());
    events.push_back(std::move(ev));
}

// --- triggers ---

void PhysicsWorldImpl::queueTrigger(Collider& a, Collider& b) {
    if (!listens(a, hook::TriggerEnter) && !listens(b, hook::TriggerEnter)) return;
    PendingEvent ev;
    ev.trigger = true;
    ev.a = &a;
    ev.b = &b;
    events.push_back(std::move(ev));
}

void PhysicsWorldImpl::findTriggerOverlaps() {
    ++triggerStamp;
    overlapsNow.clear();
    FixtureList near;
    for (Collider* c : triggers) {
        if (!c->body_ || !c->body_->IsEnabled()) continue;
        const b2Transform& xf = c->body_->GetTransform();
        for (b2Fixture* f : c->fixtures_) {
            if (!f) continue;
            b2AABB box;
            f->GetShape()->ComputeAABB(&box, xf, 0);
            near.found.clear();
            world.QueryAABB(&near, box);
            for (b2Fixture* g : near.found) {
                if (g->GetBody() == c->body_) continue;  // a body's own colliders never meet
                Collider* o = colliderOf(g);
                if (!o || o == c) continue;
                const uint64_t key = pairKey(c->id_, o->id_);
                auto it = triggerPairs.find(key);
                if (it != triggerPairs.end() && it->second == triggerStamp) continue;  // seen in this pass
                if (ignores(*c, *o)) continue;
                if (!b2TestOverlap(f->GetShape(), 0, g->GetShape(), 0, xf, g->GetBody()->GetTransform())) continue;
                overlapsNow.emplace_back(c, o);
                if (it == triggerPairs.end()) {
                    triggerPairs.emplace(key, triggerStamp);
                    queueTrigger(*c, *o);
                } else {
                    it->second = triggerStamp;
                }
            }
        }
    }
    std::erase_if(triggerPairs, [&](const auto& p) { return p.second != triggerStamp; });
}

void PhysicsWorldImpl::forgetTriggerPairs(const Collider& c) {
    if (triggerPairs.empty()) return;
    const uint64_t id = c.id_;
    std::erase_if(triggerPairs, [id](const auto& p) { return (p.first >> 32) == id || (p.first & 0xffffffffu) == id; });
    std::erase_if(overlapsNow, [&](const auto& p) { return p.first == &c || p.second == &c; });
}

// --- point effectors ---

void PhysicsWorldImpl::applyEffectors() {
    std::vector<b2Body*> pushed;
    for (PointEffector* e : effectors) {
        if (e->forceMagnitude_ == 0) continue;
        if (!finite(e->forceMagnitude_) || std::fabs(e->forceMagnitude_) > kMaxForce || !finite(e->distanceScale_) ||
            e->distanceScale_ <= 0) {
            log::error("PointEffector on '", e->object().path(), "': force ", e->forceMagnitude_, " or distance scale ",
                       e->distanceScale_, " out of range; switched to no force");
            e->forceMagnitude_ = 0;
            continue;
        }
        const SceneObject* source = &e->object();
        pushed.clear();
        for (auto& [x, y] : overlapsNow) {
            Collider* trigger = nullptr;
            Collider* other = nullptr;
            if (&x->object() == source && x->isTrigger_) trigger = x, other = y;
            else if (&y->object() == source && y->isTrigger_) trigger = y, other = x;
            else continue;
            b2Body* body = other->body_;
            if (other->isTrigger_ || !body) continue;
            if (RigidBody* held = other->owner_; held && held->held_) release(*held, true);
            if (body->GetType() != b2_dynamicBody) continue;
            if (std::find(pushed.begin(), pushed.end(), body) != pushed.end()) continue;
            pushed.push_back(body);
            const b2Vec2 d = body->GetWorldCenter() - toB2(trigger->bounds().center());
            const float dist = d.Length();
            const b2Vec2 dir = dist > 1e-4f ? (1.0f / dist) * d : b2Vec2(0, 1);
            const float s = std::max(dist * e->distanceScale_, kMinEffectorDistance);
            float magnitude = e->forceMagnitude_;
            if (e->forceMode_ == EffectorForceMode::InverseLinear) magnitude /= s;
            else if (e->forceMode_ == EffectorForceMode::InverseSquared) magnitude /= s * s;
            body->ApplyForceToCenter(magnitude * dir, true);
        }
    }
}

// --- dispatch ---

namespace {

// Calls `call` on every active, enabled behaviour of `o` that overrides `hook`, stopping when
// the object is destroyed or switched off, or a collider of the event is deleted.
template <class F>
void sendTo(SceneObject& o, uint32_t hookBit, const PendingEvent& e, F&& call) {
    const Ref<SceneObject> alive(&o);
    const size_t n = o.behaviours().size();  // behaviours added by a hook miss this event
    for (size_t i = 0; i < n; ++i) {
        if (!alive.get() || !o.activeInHierarchy() || i >= o.behaviours().size()) return;
        Behaviour* b = o.behaviours()[i].get();
        if (!b->hasHook(hookBit) || !b->isActiveAndEnabled()) continue;
        call(*b);
        if (!e.a || !e.b) return;
    }
}

void deliver(const PendingEvent& e, bool toA) {
    Collider* self = toA ? e.a : e.b;
    Collider* other = toA ? e.b : e.a;
    if (!self || !other) return;
    SceneObject* first = &self->object();
    SceneObject* second = self->attachedRigidbody() ? &self->attachedRigidbody()->object() : nullptr;
    if (second == first) second = nullptr;
    if (e.trigger) {
        for (SceneObject* target : {first, second})
            if (target && e.a && e.b)
                sendTo(*target, hook::TriggerEnter, e, [&](Behaviour& b) { b.onTriggerEnter(*other); });
        return;
    }
    Contact contact;
    contact.collider = other;
    contact.object = &other->object();
    contact.rigidbody = other->attachedRigidbody();
    contact.ownCollider = self;
    contact.points = e.points;
    contact.normal = toA ? e.normal : -e.normal;
    contact.relativeVelocity = toA ? e.relativeVelocity : -e.relativeVelocity;
    for (SceneObject* target : {first, second})
        if (target && e.a && e.b)
            sendTo(*target, hook::ContactBegin, e, [&](Behaviour& b) { b.onContactBegin(contact); });
}

}  // namespace

void PhysicsWorldImpl::dispatch() {
    if (events.empty()) return;
    std::vector<PendingEvent> list = std::move(events);
    events.clear();
    eventIndex.clear();
    dispatching = &list;
    for (const PendingEvent& e : list) {
        deliver(e, true);
        deliver(e, false);
    }
    dispatching = nullptr;
}

}  // namespace sy
