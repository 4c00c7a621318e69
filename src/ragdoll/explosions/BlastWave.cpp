#include "ragdoll/explosions/BlastWave.h"

#include <algorithm>
#include <glm/common.hpp>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Ref.h"
#include "platform/core/Reflect.h"
#include "platform/packages/SpriteImpact.h"
#include "platform/physics/CircleCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/PointEffector.h"
#include "platform/physics/RigidBody.h"

namespace sy {

void BlastWave::reflect(TypeBuilder<BlastWave>& t) {
    t.field("pushTime", &BlastWave::pushTime);
    t.field("lifeTime", &BlastWave::lifeTime);
}

void BlastWave::onEnable() {
    if (bornAt_ == 0) {
        bornAt_ = time().time;
        destroy(object(), lifeTime);
    }
}

void BlastWave::onUpdate() {
    if (!solidOff_) {
        // A collider is in the world once a step's sync built it; that step's contacts were
        // dispatched before this update, so the explosion has had its one touch.
        bool built = false;
        for (auto& b : object().behaviours())
            if (auto* c = dynamic_cast<Collider*>(b.get()); c && !c->isTrigger() && c->inWorld()) built = true;
        if (built) {
            hitBreakables();
            for (auto& b : object().behaviours())
                if (auto* c = dynamic_cast<Collider*>(b.get()); c && !c->isTrigger()) c->setEnabled(false);
            solidOff_ = true;
        }
    }
    if (!pushOff_ && time().time - bornAt_ >= pushTime) {
        std::vector<PointEffector*> effectors;
        object().getAllInChildren(effectors);
        for (PointEffector* e : effectors) e->setEnabled(false);
        pushOff_ = true;
    }
}

void BlastWave::hitBreakables() {
    struct Hit {
        Ref<SpriteImpact> impact;
        Vec2 point;
    };
    std::vector<Hit> hits;
    auto known = [&](const SpriteImpact* i) {
        return std::any_of(hits.begin(), hits.end(), [i](const Hit& h) { return h.impact.get() == i; });
    };
    for (auto& b : object().behaviours()) {
        const auto* circle = dynamic_cast<const CircleCollider*>(b.get());
        if (!circle || circle->isTrigger() || !circle->inWorld()) continue;
        const Bounds reach = circle->bounds();
        const Vec2 centre = reach.center();
        for (Collider* c : physics::overlapCircle(centre, reach.size().x * 0.5f, {.includeTriggers = false})) {
            if (&c->object() == &object()) continue;
            const RigidBody* body = c->attachedRigidbody();
            for (SceneObject* o : {&c->object(), body ? &body->object() : nullptr}) {
                SpriteImpact* impact = o ? o->get<SpriteImpact>() : nullptr;
                if (!impact || !impact->isActiveAndEnabled() || known(impact)) continue;
                // A building on a moving body may already have met the blast's collider in
                // this step's contacts; that was the blast's hit.
                if (impact->lastImpactor() == &object()) continue;
                const Bounds box = c->bounds();
                hits.push_back({Ref<SpriteImpact>(impact), glm::clamp(centre, box.min, box.max)});
            }
        }
    }
    // Fired after the search: a building that breaks changes its colliders and adds pieces.
    // A blast has no speed of its own to report.
    for (const Hit& h : hits)
        if (SpriteImpact* impact = h.impact.get()) impact->impact(&object(), h.point, 0);
}

}  // namespace sy
