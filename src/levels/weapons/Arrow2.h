// A plain arrow that sticks in walls and crates and takes one knife from the budget on its
// first such hit (never below 0). It ignores triggers.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace sy {

template <class>
class TypeBuilder;
class GameManager;
class RigidBody;

class Arrow2 : public Behaviour {
public:
    float ArrowForce = 40;           // not used
    Ref<SceneObject> TrailEffect;    // not used
    Ref<RigidBody> thisRigidbody;
    Ref<SceneObject> Effects;        // not used
    int AppleHitsCount = 0;          // not used
    int isHit = 0;                   // 1 once it took its knife
    Ref<GameManager> gameManager;

    static constexpr float kStuckLifetime = 2;

    static void reflect(TypeBuilder<Arrow2>& t);
    void onEnable() override;
    void onStart() override;
    void onContactBegin(const Contact& contact) override;

private:
    void takeKnife();
};

}  // namespace sy
