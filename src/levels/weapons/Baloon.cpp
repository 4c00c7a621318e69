/*
 * Ties a small thrown ball by a hinge to what it strikes and turns it into a balloon that lifts
 * its catch. onStart keeps the hinge off and the ball small until the first contact with an enemy
 * part, crate or ally, which joins both sides at the contact point and sets Collided. onUpdate
 * does nothing before that flag is set; afterwards it draws the string and grows the balloon.
 * holder, parented to the struck object, and anchorPoint_ carry the tie point from the contact to
 * the later frames.
 */
#include "levels/weapons/Baloon.h"

#include <algorithm>

#include "levels/LevelRules.h"
#include "platform/core/Engine.h"
#include "platform/core/Reflect.h"
#include "platform/physics/CircleCollider.h"
#include "platform/physics/Contact.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/PolygonCollider.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/SpriteRenderer.h"

namespace sy {

void Baloon::reflect(TypeBuilder<Baloon>& t) {
    t.field("thisHingeJoint", &Baloon::thisHingeJoint).field("thisLinerenderer", &Baloon::thisLinerenderer);
    t.field("ThisSpriterend", &Baloon::ThisSpriterend).field("t", &Baloon::t).field("Collided", &Baloon::Collided);
    t.field("baloonSprite", &Baloon::baloonSprite).field("thisCollider", &Baloon::thisCollider);
    t.field("thisCircleCollider", &Baloon::thisCircleCollider).field("ChildObj", &Baloon::ChildObj);
    t.field("holder", &Baloon::holder);
}

void Baloon::onStart() {
    object().setName("Bomb");
    thisHingeJoint.reset(object().get<HingeJoint>());
    // The hinge waits switched off until a contact supplies its body and anchors.
    if (HingeJoint* j = thisHingeJoint.get()) j->setEnabled(false);
    object().setLocalScale({kStartScale, kStartScale, kStartScale});
}

void Baloon::onUpdate() {
    if (!Collided) return;
    if (SceneObject* h = holder.get()) anchorPoint_ = h->position();
    if (LineRenderer* line = thisLinerenderer.get()) {
        line->setPositionCount(2);
        line->setPosition(0, object().localPosition());
        line->setPosition(1, anchorPoint_);
    }
    t += time().deltaTime;
    // Each frame covers the share k of what is left to full size, starting from the current scale.
    // With frames of 0.1 s, 0.2 goes to 0.2 + 0.8 * 0.1 = 0.28, then to 0.28 + 0.72 * 0.2 = 0.424;
    // from t = 1 on the scale is exactly 1.
    const float k = std::clamp(t, 0.0f, 1.0f);
    const Vec3 s = object().localScale();
    object().setLocalScale(s + (Vec3{1, 1, 1} - s) * k);
}

void Baloon::onContactBegin(const Contact& contact) {
    SceneObject* other = contact.object;
    if (!other) return;
    if (nameHas(other, "Char") || nameHas(other, "Crate") || nameHas(other, "Allie")) {
        // A contact without points ties at the balloon's own position.
        const Vec2 point = contact.points.empty() ? Vec2{object().position().x, object().position().y} : contact.points.front();
        object().setName("Baloon");
        if (SpriteRenderer* picture = ThisSpriterend.get(); picture && baloonSprite) picture->sprite = baloonSprite;
        if (CircleCollider* ball = thisCircleCollider.get()) ball->setEnabled(false);
        // The name, picture and circle steps above repeat on later matching contacts; the tie
        // below is made once.
        if (Collided) return;
        Collided = true;
        HingeJoint* joint = thisHingeJoint.get();
        if (joint) joint->setEnabled(true);
        if (PolygonCollider* shape = thisCollider.get()) shape->setEnabled(true);
        if (SceneObject* anchor = ChildObj.get()) {
            SceneObject& h = instantiate(*anchor, Vec3{point.x, point.y, 0}, Quat{1, 0, 0, 0});
            h.setParent(other);
            holder.reset(&h);
        }
        // Gives the string a far end even when there is no anchor template to clone.
        anchorPoint_ = {point.x, point.y, 0};
        RigidBody* body = object().get<RigidBody>();
        if (body) {
            body->setGravityScale(kLift);
            body->addForce({0, 100}, ForceMode::Force);
        }
        if (joint) {
            // Anchors are local points of each side, both placed at the contact point.
            joint->setConnectedBody(contact.rigidbody);
            const Vec3 own = object().inverseTransformPoint({point.x, point.y, 0});
            joint->setAnchor({own.x, own.y});
            joint->setAutoConfigureConnectedAnchor(false);
            if (contact.rigidbody) {
                const Vec3 theirs = contact.rigidbody->object().inverseTransformPoint({point.x, point.y, 0});
                joint->setConnectedAnchor({theirs.x, theirs.y});
            } else {
                // With no body on the other side the anchor stays in world coordinates.
                joint->setConnectedAnchor(point);
            }
        }
        if (body) body->setVelocity({0, 0});
        releaseBodyOf(*other);
    }
    // Also applies to a balloon already tied, as long as the spike's name has none of the three
    // words tested above.
    if (nameHas(other, "Spike")) destroy(object());
}

}  // namespace sy
