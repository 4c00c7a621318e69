#include "ragdoll/effects/BloodStain.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Reflect.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/services/Random.h"

namespace sy {
namespace {

constexpr float kProbeStep = 0.02f;  // world units

// Live stains, oldest first. Stains are scene objects, so a scene load takes them with it.
std::vector<Stain*>& stains() {
    static std::vector<Stain*> list;
    return list;
}

// The first solid surface under `from` that does not move: a collider with no body of its own,
// or on a static or kinematic body. Loose bodies on the way (the part that bled, a rock) are
// looked past.
std::optional<RaycastHit> groundBelow(Vec2 from, float depth) {
    QueryOptions solid;
    solid.includeTriggers = false;
    const float bottom = from.y - depth;
    Vec2 at = from;
    for (int tries = 0; tries < 6; ++tries) {
        auto hit = physics::raycast(at, {from.x, bottom}, solid);
        if (!hit) return std::nullopt;
        const RigidBody* body = hit->collider->attachedRigidbody();
        if (!body || body->bodyType() != BodyType::Dynamic) {
            if (hit->fraction > 0) return hit;
            // Started just inside it (below a loose body lying on it): its surface is within
            // the last step up.
            float inside = at.y, outside = at.y + kProbeStep;
            for (int i = 0; i < 12; ++i) {
                const float mid = 0.5f * (inside + outside);
                (hit->collider->overlapPoint({from.x, mid}) ? inside : outside) = mid;
            }
            hit->point = {from.x, outside};
            hit->normal = {0, 1};
            return hit;
        }
        // Out through the bottom of the loose body, a small step at a time.
        at = {from.x, hit->point.y - kProbeStep};
        while (hit->collider->overlapPoint(at) && at.y > bottom) at.y -= kProbeStep;
        if (at.y <= bottom) return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace

void BloodStain::reflect(TypeBuilder<BloodStain>& t) { t.field("stain", &BloodStain::stain); }

void BloodStain::onEnable() {
    const Vec3 p = object().position();
    const auto ground = groundBelow({p.x, p.y + 0.05f}, kSearchDepth);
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
    const float size = random().range(0.6f, 1.3f);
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
