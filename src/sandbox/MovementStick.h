// Walks a sandbox ragdoll by pushing its legs. While the ragdoll is the main player, every frame
// that walking is asked for (the walk buttons, or the keyboard's horizontal axis) starts a
// routine that pushes the leading leg at once and the trailing leg legWait seconds later, so the
// figure shuffles along under physics; jumping pushes both legs up. The manager's ChangePlayer
// event hides the arrow marker and disables the behaviour; tap selection enables it again.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace sy {

template <class>
class TypeBuilder;
class Animator;
class RigidBody;

class MovementStick : public Behaviour {
public:
    // Push per unit of speed or jumpHeight; walking pushes are also times the frame time.
    static constexpr float kPushScale = 1000;

    Ref<SceneObject> leftLeg;
    Ref<SceneObject> rightLeg;
    Ref<SceneObject> Arrow;
    Ref<RigidBody> leftLegRB;
    Ref<RigidBody> rightLegRB;
    Ref<Animator> anim;
    float speed = 2;
    float jumpHeight = 2;
    float legWait = 0.5f;

    static void reflect(TypeBuilder<MovementStick>& t);
    void onCreate() override;
    void onStart() override;
    void onUpdate() override;
    void onDestroy() override;

    void Left() { Translation = -1; }
    void Right() { Translation = 1; }
    void ButtonExit() { Translation = 0; }
    void Jump();
    // The ChangePlayer callback: control leaves this body.
    void ChangeMainPlayer();

    Routine MoveRight(float seconds);
    Routine MoveLeft(float seconds);

    int translation() const { return Translation; }

private:
    void request(const char* state);
    // Starts one walking routine unless the game stands still (see onUpdate).
    void walk(bool right);
    void keepTrying();

    int Translation = 0;
    int subscription_ = 0;
};

}  // namespace sy
