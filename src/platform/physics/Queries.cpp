// Queries: the collider at a point, the first one along a segment, all in a circle. Each
// brings the world up to date with the scene first, so it sees objects where they stand now.
#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/PhysicsInternal.h"

namespace sy {
namespace {

// A segment shorter than this (squared, world units²) is a point: Box2D's ray cast asserts on
// a zero-length ray, and float rounding makes "zero" a range.
constexpr float kMinSegmentSquared = 1e-12f;

struct PointQuery : b2QueryCallback {
    b2Vec2 point;
    std::vector<b2Fixture*> hits;
    bool ReportFixture(b2Fixture* f) override {
        if (f->TestPoint(point)) hits.push_back(f);
        return true;
    }
};

struct ClosestRay : b2RayCastCallback {
    bool includeTriggers = true;
    Collider* best = nullptr;
    b2Vec2 point{0, 0}, normal{0, 0};
    float fraction = 1;
    float ReportFixture(b2Fixture* f, const b2Vec2& p, const b2Vec2& n, float frac) override {
        Collider* c = colliderOf(f);
        if (!c || (!includeTriggers && c->isTrigger())) return -1;  // pass through it
        best = c;
        point = p;
        normal = n;
        fraction = frac;
        return frac;  // clip: only nearer hits from now on
    }
};

struct AllInBox : b2QueryCallback {
    std::vector<b2Fixture*> found;
    bool ReportFixture(b2Fixture* f) override {
        found.push_back(f);
        return true;
    }
};

}  // namespace

Collider* PhysicsWorldImpl::pick(Vec2 p, const QueryOptions& options) {
    PointQuery q;
    q.point = toB2(p);
    b2AABB box;
    box.lowerBound = toB2(p - Vec2(1e-4f));
    box.upperBound = toB2(p + Vec2(1e-4f));
    world.QueryAABB(&q, box);
    Collider* best = nullptr;
    int bestOrder = 0;
    for (b2Fixture* f : q.hits) {
        Collider* c = colliderOf(f);
        if (!c || c == best || (!options.includeTriggers && c->isTrigger_)) continue;
        const int order = owner.drawOrder ? owner.drawOrder(c->object()) : 0;
        // On top first, then the latest created.
        if (!best || order > bestOrder || (order == bestOrder && c->sequence() > best->sequence())) {
            best = c;
            bestOrder = order;
        }
    }
    return best;
}

Collider* PhysicsWorld::overlapPoint(Vec2 point, const QueryOptions& options) {
    if (!sane(point)) {
        log::error("physics: point query at (", point.x, ", ", point.y, ") refused");
        return nullptr;
    }
    impl_->sync();
    return impl_->pick(point, options);
}

std::optional<RaycastHit> PhysicsWorld::raycast(Vec2 from, Vec2 to, const QueryOptions& options) {
    if (!sane(from) || !sane(to)) {
        log::error("physics: segment query (", from.x, ", ", from.y, ") to (", to.x, ", ", to.y, ") refused");
        return std::nullopt;
    }
    impl_->sync();
    // Box2D's ray cast ignores shapes that contain its start; ours hits them first.
    if (Collider* c = impl_->pick(from, options)) return RaycastHit{c, from, {0, 0}, 0, 0};
    const Vec2 d = to - from;
    const float length2 = d.x * d.x + d.y * d.y;
    if (!(length2 > kMinSegmentSquared)) return std::nullopt;
    ClosestRay ray;
    ray.includeTriggers = options.includeTriggers;
    impl_->world.RayCast(&ray, toB2(from), toB2(to));
    if (!ray.best) return std::nullopt;
    return RaycastHit{ray.best, toVec(ray.point), toVec(ray.normal), ray.fraction, ray.fraction * std::sqrt(length2)};
}

std::vector<Collider*> PhysicsWorld::overlapCircle(Vec2 center, float radius, const QueryOptions& options) {
    std::vector<Collider*> out;
    if (!sane(center) || !finite(radius) || radius < 0 || radius > kMaxCoordinate) {
        log::error("physics: circle query at (", center.x, ", ", center.y, ") radius ", radius, " refused");
        return out;
    }
    impl_->sync();
    b2CircleShape circle;
    circle.m_p = toB2(center);
    circle.m_radius = radius;
    b2Transform identity;
    identity.SetIdentity();
    AllInBox q;
    b2AABB box;
    box.lowerBound = toB2(center - Vec2(radius));
    box.upperBound = toB2(center + Vec2(radius));
    impl_->world.QueryAABB(&q, box);
    for (b2Fixture* f : q.found) {
        Collider* c = colliderOf(f);
        if (!c || (!options.includeTriggers && c->isTrigger()) || std::find(out.begin(), out.end(), c) != out.end()) continue;
        if (b2TestOverlap(&circle, 0, f->GetShape(), 0, identity, f->GetBody()->GetTransform())) out.push_back(c);
    }
    std::sort(out.begin(), out.end(), [](const Collider* a, const Collider* b) { return a->sequence() < b->sequence(); });
    return out;
}

}  // namespace sy
