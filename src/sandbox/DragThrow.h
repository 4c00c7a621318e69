// Drag, spin and throw for sandbox bodies and props. A touch on the object's collider pins the
// touched point under the finger; while held the object (or its parent, with `Parent`) follows
// the finger and the object itself spins at 90 degrees per second; on release the swipe from
// touch-down to release, in pixels, times `speed` is added as one step's force. Whatever the
// object runs into that keeps itself upright loses its balance for 3 seconds and, while the
// object is held or within those 3 seconds of its release, is pushed by the swipe times `Force`.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace sy {

template <class>
class TypeBuilder;
class Balance;
class RigidBody;

class DragThrow : public Behaviour {
public:
    static constexpr float kSpinPerSecond = 180 * 0.5f;
    static constexpr float kBalanceOffSeconds = 3;

    Ref<RigidBody> rigidbody2;      // the object's own body, if any
    Vec3 screenPoint{0, 0, 0};      // screen position of the moved transform at touch-down
    Vec3 offset{0, 0, 0};           // moved transform minus the touched world point
    Vec3 oldMouse{0, 0, 0};         // pointer at touch-down, pixels
    Vec3 mouseSpeed{0, 0, 0};       // oldMouse minus the pointer at release or contact
    float speed = 5;                // throw force per pixel of swipe
    float Force = 0;                // push per pixel on an upright body it runs into
    bool Parent = false;            // move the parent instead of this object
    bool Car = false;               // no rule depends on it
    Ref<SceneObject> TransformObject;
    bool MouseDown = false;

    static void reflect(TypeBuilder<DragThrow>& t);
    void onStart() override;
    void onUpdate() override;
    void onPointerDown() override;
    void onPointerDrag() override;
    void onPointerUp() override;
    void onContactBegin(const Contact& contact) override;

    Routine ReBalance(Ref<Balance> other);

private:
    SceneObject& moved();

    double releasedAt_ = -1;  // game time of the last release, -1 before the first
};

}  // namespace sy
