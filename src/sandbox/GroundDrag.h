// Drag and spin for the grounds the sandbox manager spawns: the ground follows the finger with
// the touched point pinned under it and turns at 36 degrees per second while held. Grounds have
// no rigid body, so nothing is thrown on release.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace sy {

template <class>
class TypeBuilder;

class GroundDrag : public Behaviour {
public:
    static constexpr float kSpinPerSecond = 180 * 0.2f;

    Vec3 screenPoint{0, 0, 0};
    Vec3 offset{0, 0, 0};
    Vec3 oldMouse{0, 0, 0};
    Vec3 mouseSpeed{0, 0, 0};
    Ref<SceneObject> TransformObject;  // always the ground itself
    bool MouseDown = false;

    static void reflect(TypeBuilder<GroundDrag>& t);
    void onCreate() override;
    void onUpdate() override;
    void onPointerDown() override;
    void onPointerDrag() override;
    void onPointerUp() override;
};

}  // namespace sy
