// The thrown knife. It flies under physics pointing along its flight; its first contact that
// matters decides its fate: it kills the enemy whose part it strikes and cuts that part off,
// pops tied balloons on its way, cuts ropes, sticks in stones, walls and crates, vanishes on TNT
// and loses the level on an ally. One knife kills at most one enemy.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace sy {

template <class>
class TypeBuilder;
class RigidBody;

class KNIFE : public Behaviour {
public:
    float ArrowForce = 40;  // not used
    Ref<RigidBody> thisRigidbody;
    Ref<SceneObject> BloodEffect;
    Ref<SceneObject> TntEffect;  // not used
    Ref<SceneObject> Effects;    // not used
    int AppleHitsCount = 0;      // not used
    int isHit = 0;               // 1 once it struck a crate
    bool DidHit = false;         // it struck a body part
    bool iscollided = false;     // it no longer reacts to contacts

    // Seconds a knife stays in a crate or wall before it goes.
    static constexpr float kStuckLifetime = 2;
    // The push a struck part gets along the knife's flight, newtons over one step.
    static constexpr float kPartPush = 60;

    static void reflect(TypeBuilder<KNIFE>& t);

    void onStart() override;
    void onUpdate() override;
    void onContactBegin(const Contact& contact) override;

private:
    void strikePart(const Contact& contact);
    Vec2 flight_{0, 0};  // velocity at the last frame, for the direction of a push
};

}  // namespace sy
