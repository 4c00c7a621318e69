// The rope balloon: thrown as a small ball named "empty", it ties itself to what it first
// touches (an enemy part, a crate, an ally, TNT or a ball) with a rope of length 2 from an
// anchor at the contact point, renames itself "Baloon", grows slowly and pulls upward hard. Tied
// to an enemy part it registers with that enemy (and vanishes with it) and releases its body. A
// second rope balloon on the same object only adds its rope.
#pragma once

#include "platform/core/Assets.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/render/Sprite.h"

namespace sy {

template <class>
class TypeBuilder;
class CircleCollider;
class Collider;
class LineRenderer;
class PolygonCollider;

class Baloon2 : public Behaviour {
public:
    Ref<LineRenderer> thisLinerenderer;
    float t = 0;                           // growth clock
    bool Collided = false;                 // tied
    AssetRef<Sprite> baloonSprite;
    Ref<CircleCollider> BulletCollider;    // the small ball
    Ref<PolygonCollider> BaloonCollider;   // the inflated shape
    Ref<Collider> incomingpt;              // not used
    Ref<SceneObject> incomingObjpt;        // the anchor's clone on the struck object
    Ref<SceneObject> Emptyobj;             // anchor template

    static constexpr float kStartScale = 0.15f;
    static constexpr float kLift = -20;    // gravity scale once tied
    static constexpr float kRope = 2;      // rope length, world units

    static void reflect(TypeBuilder<Baloon2>& t);

    void onStart() override;
    void onUpdate() override;
    void onContactBegin(const Contact& contact) override;

private:
    void inflate();
    Vec3 anchorPoint_{0, 0, 0};  // the rope's far end; kept when the anchor is gone
};

}  // namespace sy
