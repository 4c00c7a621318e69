// A launched arrow: it leaves with an impulse along its own axis and acts on what it strikes,
// much like the knife: kills the enemy whose part it strikes, sets TNT off, pops balloons, cuts
// ropes, sticks in platforms, knives and wheels, pierces obstacles and loses the level on an
// ally. Checks marked guarded below end the handling once the arrow has stuck.
#pragma once

#include <vector>

#include "platform/core/Assets.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/render/Sprite.h"

namespace sy {

template <class>
class TypeBuilder;
class GameManager;
class RigidBody;

class ArrowScript : public Behaviour {
public:
    Ref<RigidBody> thisrigidbody;
    int AppleHitsCount = 0;  // obstacles pierced
    Ref<SceneObject> BloodEffect;
    bool isHit = false;      // stuck
    Ref<GameManager> gameManager;
    Ref<SceneObject> BaloonPopEffect;
    std::vector<AssetRef<Sprite>> Enjections;  // looks; one is picked for the first child
    Vec3 pos{0, 0, 0};       // not used

    static constexpr float kLaunchImpulse = 100;
    static constexpr float kPartPush = 2500;
    static constexpr float kStuckLifetime = 2;

    static void reflect(TypeBuilder<ArrowScript>& t);

    void onEnable() override;
    void onStart() override;
    void onTriggerEnter(Collider& other) override;
    void onContactBegin(const Contact& contact) override;

private:
    void dropBody();
    void strikePart(const Contact& contact);
};

}  // namespace sy
