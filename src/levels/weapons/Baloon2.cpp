/*
 * Ties a thrown ball by a rope to the object it strikes and lets it pull upward. onContactBegin
 * picks its targets by name, adds the DistanceJoint to the struck object rather than to the
 * balloon, and then calls inflate, which swaps the small circle for the large polygon and sets
 * Collided. That flag blocks any further tie and starts the drawing and growing in onUpdate.
 * incomingObjpt and anchorPoint_ hold the rope's far end between frames.
 */
#include "levels/weapons/Baloon2.h"

#include <algorithm>

#include "levels/LevelRules.h"
#include "levels/actors/EnemyScript.h"
#include "platform/core/Engine.h"
#include "platform/core/Reflect.h"
#include "platform/physics/CircleCollider.h"
#include "platform/physics/Contact.h"
#include "platform/physics/DistanceJoint.h"
#include "platform/physics/PolygonCollider.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/SpriteRenderer.h"

namespace sy {

void Baloon2::reflect(TypeBuilder<Baloon2>& t) {
    t.field("thisLinerenderer", &Baloon2::thisLinerenderer).field("t", &Baloon2::t);
    t.field("Collided", &Baloon2::Collided).field("baloonSprite", &Baloon2::baloonSprite);
    t.field("BulletCollider", &Baloon2::BulletCollider).field("BaloonCollider", &Baloon2::BaloonCollider);
    t.field("incomingpt", &Baloon2::incomingpt).field("incomingObjpt", &Baloon2::incomingObjpt);
    t.field("Emptyobj", &Baloon2::Emptyobj);
}

void Baloon2::onStart() {
    if (!thisLinerenderer) thisLinerenderer.reset(object().get<LineRenderer>());
    object().setLocalScale({kStartScale, kStartScale, kStartScale});
    if (PolygonCollider* big = BaloonCollider.get()) big->setEnabled(false);
    if (CircleCollider* small = BulletCollider.get()) small->setEnabled(true);
    object().setName("empty");
}

void Baloon2::onUpdate() {
    if (!Collided) return;
    if (SceneObject* anchor = incomingObjpt.get()) anchorPoint_ = anchor->position();
    if (LineRenderer* line = thisLinerenderer.get()) {
        line->setPositionCount(2);
        line->setPosition(0, object().localPosition());
        line->setPosition(1, anchorPoint_);
    }
    // The clock needs 20 s to reach 1, but each frame closes the share k of the remaining gap, so
    // most of the growth comes early. With frames of 0.02 s the first step goes from 0.15 to 0.15
    // + 0.85 * 0.001 = 0.15085, and after one second the scale is already about 0.77.
    t += time().deltaTime / 20;
    const float k = std::clamp(t, 0.0f, 1.0f);
    const Vec3 s = object().localScale();
    object().setLocalScale(s + (Vec3{1, 1, 1} - s) * k);
}

// Runs once per balloon, after the rope is connected, because Collided stops onContactBegin before
// it could get here again.
void Baloon2::inflate() {
    if (SpriteRenderer* picture = object().get<SpriteRenderer>(); picture && baloonSprite) picture->sprite = baloonSprite;
    if (PolygonCollider* big = BaloonCollider.get()) big->setEnabled(true);
    if (CircleCollider* small = BulletCollider.get()) small->setEnabled(false);
    if (RigidBody* body = object().get<RigidBody>()) {
        body->setGravityScale(kLift);
        body->addForce({0, 100}, ForceMode::Force);
        body->setVelocity({0, 0});
    }
    Collided = true;
}

void Baloon2::onContactBegin(const Contact& contact) {
    SceneObject* other = contact.object;
    if (!other) return;
    if (nameHas(other, "Spike")) destroy(object());
    const bool ties = nameHas(other, "Char") || nameHas(other, "Crate") || nameHas(other, "Allie") ||
                      nameHas(other, "TNT") || nameHas(other, "Ball");
    if (!ties || Collided) return;
    // A rope needs a body at the far end to hang from.
    if (!other->get<RigidBody>()) return;

    // Must be read before the add below, which would make the answer true for the first balloon
    // too.
    const bool second = other->get<DistanceJoint>() != nullptr;
    // Without contact points the balloon's own position stands in, so front() is not called on an
    // empty list.
    const Vec2 point = contact.points.empty() ? Vec2{object().position().x, object().position().y} : contact.points.front();
    object().setName("Baloon");
    if (SceneObject* anchorTemplate = Emptyobj.get()) {
        SceneObject& anchor = instantiate(*anchorTemplate, Vec3{point.x, point.y, 0}, Quat{1, 0, 0, 0});
        anchor.setLocalScale({1, 1, 1});
        anchor.setParent(other);
        incomingObjpt.reset(&anchor);
    }
    anchorPoint_ = {point.x, point.y, 0};
    // The joint belongs to the struck object, so its anchor has to be in that object's local
    // space. The clone is its child and gives the value directly; without a clone the contact
    // point is converted.
    const Vec3 local = incomingObjpt ? incomingObjpt->localPosition() : other->inverseTransformPoint(anchorPoint_);
    DistanceJoint& rope = other->add<DistanceJoint>();
    rope.setAutoConfigureDistance(false);
    rope.setAutoConfigureConnectedAnchor(false);
    // The joint acts as a rope, not a rod: at 1.5 units apart it is slack, and it holds only when
    // the distance would pass kRope.
    rope.setMaxDistanceOnly(true);
    rope.setAnchor({local.x, local.y});
    // The zero point is the balloon's own origin, since the balloon is the connected side.
    rope.setConnectedAnchor({0, 0});
    rope.setDistance(kRope);
    RigidBody* own = object().get<RigidBody>();
    rope.setConnectedBody(own);
    inflate();
    if (second) return;  // the first balloon registered and released already

    // A part with no enemy above it skips the registration but is still released below.
    if (nameHas(other, "Char"))
        if (EnemyScript* enemy = enemyAbove(*other)) enemy->connectedbaloons.emplace_back(&object());
    releaseBodyOf(*other);
}

}  // namespace sy
