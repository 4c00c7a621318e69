#include "ragdoll/effects/BloodStain.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Reflect.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"

namespace sy {
namespace {

constexpr float kProbeStep = 0.02f;  // world units

// Live stains, oldest first. Stains are scene objects, so a scene load takes them with it.
std::vector<Stain*>& stains() {
    static std::vector<Stain*> list;
    return list;
}

bool isGround(const Collider& c, const SceneObject* effect) {
    for (const SceneObject* o = &c.object(); o; o = o->parent())
        if (o == effect) return false;  // the effect's own colliders (a blast's) are no ground
    const RigidBody* body = c.attachedRigidbody();
    return !body || body->bodyType() != BodyType::Dynamic;
}

// The ground's surface between `inside` (in `ground`) and the probe step above it.
RaycastHit surfaceAbove(Collider& ground, Vec2 inside) {
    float in = inside.y, out = inside.y + kProbeStep;
    for (int i = 0; i < 12; ++i) {
        const float mid = 0.5f * (in + out);
        (ground.overlapPoint({inside.x, mid}) ? in : out) = mid;
    }
    RaycastHit hit;
    hit.collider = &ground;
    hit.point = {inside.x, out};
    hit.normal = {0, 1};
    return hit;
}

// The first solid surface under `from` that does not move: a collider with no body of its own,
// or on a static or kinematic body. Loose bodies on the way (the part that bled, a rock) and the
// effect's own colliders are looked past.
std::optional<RaycastHit> groundBelow(Vec2 from, float depth, const SceneObject* effect) {
    QueryOptions solid;
    solid.includeTriggers = false;
    const float bottom = from.y - depth;
    auto groundAt = [&](Vec2 p) -> Collider* {
        for (Collider* c : physics::overlapCircle(p, 0.001f, solid))
            if (isGround(*c, effect)) return c;
        return nullptr;
    };
    Vec2 at = from;
    for (int tries = 0; tries < 6; ++tries) {
        auto hit = physics::raycast(at, {from.x, bottom}, solid);
        if (!hit) return std::nullopt;
        if (isGround(*hit->collider, effect)) {
            if (hit->fraction > 0) return hit;
            return surfaceAbove(*hit->collider, at);  // started just inside it
        }
        // Down through the loose body (or the effect's own collider) a small step at a time,
        // meeting the ground on the way if that body lies on it or sinks into it.
        at = {from.x, hit->point.y - kProbeStep};
        while (hit->collider->overlapPoint(at) && at.y > bottom) {
            if (Collider* ground = groundAt(at)) return surfaceAbove(*ground, at);
            at.y -= kProbeStep;
        }
        if (at.y <= bottom) return std::nullopt;
        if (Collider* ground = groundAt(at)) return surfaceAbove(*ground, at);
    }
    return std::nullopt;
}

}  // namespace

std::optional<Vec2> groundUnder(Vec2 from, float depth, const SceneObject* effect) {
    const auto hit = groundBelow(from, depth, effect);
    return hit ? std::optional<Vec2>(hit->point) : std::nullopt;
}

float cosmeticRange(float low, float high) {
    static std::minstd_rand engine(20261225u);
    return low + (high - low) * std::uniform_real_distribution<float>(0.0f, 1.0f)(engine);
}

void BloodStain::reflect(TypeBuilder<BloodStain>& t) { t.field("stain", &BloodStain::stain); }

void BloodStain::onEnable() {
    const Vec3 p = object().position();
    const auto ground = groundBelow({p.x, p.y + 0.05f}, kSearchDepth, &object());
    if (!ground) return;
    if (auto* drops = object().get<ParticleSystem>()) {
        drops->landOnFloor = true;
        drops->floorY = ground->point.y + 0.02f;
    }
    if (!stain) return;
    SceneObject& mark = createObject("Stain");
    // Lies along the surface, a little into the view so the ground's edge does not cut it.
    const float along = std::atan2(-ground->normal.x, ground->normal.y) * kRadToDeg;
    mark.setPosition({ground->point.x, ground->point.y + 0.01f, 0});
    mark.setEulerAngles({0, 0, ground->normal == Vec2(0, 0) ? 0.0f : along});
    const float size = cosmeticRange(0.6f, 1.3f);
    mark.setLocalScale({size, 0.7f + 0.3f * size, 1});
    auto& look = mark.add<SpriteRenderer>();
    look.sprite = stain;
    look.sortingOrder = 3;  // over the ground, under props and bodies
    mark.add<Stain>();
}

void Stain::onEnable() {
    auto& list = stains();
    list.push_back(this);
    int kept = 0;
    for (auto it = list.rbegin(); it != list.rend(); ++it)
        if (!(*it)->fading_ && ++kept > BloodStain::kMaxStains) (*it)->fading_ = true;
}

void Stain::onDisable() { std::erase(stains(), this); }

void Stain::onUpdate() {
    if (!fading_) return;
    alpha_ -= time().deltaTime / kFadeSeconds;
    if (auto* look = object().get<SpriteRenderer>()) look->color.a = std::max(alpha_, 0.0f);
    if (alpha_ <= 0) {
        fading_ = false;  // asked once
        destroy(object());
    }
}

int Stain::count() { return static_cast<int>(stains().size()); }

}  // namespace sy
