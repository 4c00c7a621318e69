// A short shake of the main camera when an effect starts (a blast): up to `amplitude` world units
// off its place, easing to nothing over `duration` seconds of game time. The stored setting
// "sy.video.shake" (int, 1 by default) set to 0 turns every shake off.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace sy {

template <class>
class TypeBuilder;

class CameraShake : public Behaviour {
public:
    float amplitude = 0.3f;  // world units
    float duration = 0.25f;  // seconds

    static void reflect(TypeBuilder<CameraShake>& t);
    void onStart() override;
    void onLateUpdate() override;
    void onDisable() override;

private:
    void putBack();
    Ref<SceneObject> camera_;
    Vec3 offset_{0, 0, 0};  // what this shake added to the camera's position
    Vec3 placed_{0, 0, 0};  // the camera's position as this shake left it
    float left_ = 0;        // seconds of shaking left
};

}  // namespace sy
