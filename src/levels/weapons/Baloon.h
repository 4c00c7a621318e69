// The hinge balloon: thrown as a small ball named "Bomb", it ties itself with a hinge at the
// point where it first touches an enemy part, a crate or an ally, renames itself "Baloon" (so
// knives and arrows pop it from then on), inflates over a second and pulls upward with a weak
// negative gravity. An enemy body it ties to is released from its frozen pose.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Assets.h"
#include "platform/core/Ref.h"
#include "platform/render/Sprite.h"

namespace sy {

template <class>
class TypeBuilder;
class CircleCollider;
class HingeJoint;
class LineRenderer;
class PolygonCollider;
class SpriteRenderer;

class Baloon : public Behaviour {
public:
    Ref<HingeJoint> thisHingeJoint;
    Ref<LineRenderer> thisLinerenderer;  // the string to the anchor
    Ref<SpriteRenderer> ThisSpriterend;
    float t = 0;                         // seconds since tying
    bool Collided = false;               // tied
    AssetRef<Sprite> baloonSprite;       // the inflated picture
    Ref<PolygonCollider> thisCollider;   // the inflated shape
    Ref<CircleCollider> thisCircleCollider;
    Ref<SceneObject> ChildObj;           // anchor template
    Ref<SceneObject> holder;             // the anchor's clone on the struck body

    static constexpr float kStartScale = 0.2f;
    static constexpr float kLift = -0.8f;  // gravity scale once tied

    static void reflect(TypeBuilder<Baloon>& t);

    void onStart() override;
    void onUpdate() override;
    void onContactBegin(const Contact& contact) override;

private:
    Vec3 anchorPoint_{0, 0, 0};  // the string's far end; kept when the anchor is gone
};

}  // namespace sy
