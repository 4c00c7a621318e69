// The out-of-bounds area around a puzzle level: an enemy part that enters it counts its enemy
// as dead (the nearest EnemyScript at or above the part; nothing is torn off), and an ally part
// that enters it loses the level.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace sy {

template <class>
class TypeBuilder;
class GameManager;

class BorderScript : public Behaviour {
public:
    Ref<GameManager> gameManger;  // looked up when enabled

    static void reflect(TypeBuilder<BorderScript>& t);

    void onEnable() override;
    void onTriggerEnter(Collider& other) override;

private:
    bool reportedManager_ = false;
};

}  // namespace sy
