// Tap selection of a walking ragdoll. It sits on the part whose collider is the tap target;
// before its first frame it takes the walking control of the ragdoll root (its parent), hides
// its arrow and disables it, so every body starts without control. A tap on that collider makes
// the root the main player through the manager, then switches the walking control and arrow on
// (after the manager's ChangePlayer has switched every body's control off).
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace sy {

template <class>
class TypeBuilder;
class Manger;
class MovementStick;

class PlayerSelect : public Behaviour {
public:
    bool click = false;  // while set, taps do not select this body
    Ref<Manger> manger;
    Ref<MovementStick> movement;

    static void reflect(TypeBuilder<PlayerSelect>& t);
    void onStart() override;
    void onUpdate() override;

    // What a tap on it does: its body becomes the main player and takes control (the pad's Y
    // picks bodies through this too).
    void select();
    SceneObject* body();
};

}  // namespace sy
