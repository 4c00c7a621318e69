// A virtual camera rig: while its object is active and it is enabled, it drives the main
// camera. It follows its target (if any) with exponential smoothing, keeps the camera at its
// own x and y (the rig's object moves with the target), and sets the camera's orthographic size.
// Switching the rig's object off leaves the main camera where it is, free for other code (the
// sandbox's camera pin). When several rigs are live, the one enabled last drives.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace sy {

template <class>
class TypeBuilder;
class SceneObject;

class VirtualCamera : public Behaviour {
public:
    Ref<SceneObject> Follow;       // may be empty: the rig then stays where its object is
    float orthographicSize = 10;
    // Seconds for the rig to close most (63%) of the gap to its target; 0 snaps.
    float damping = 0.25f;
    Vec2 offset{0, 0};             // added to the target's position

    static void reflect(TypeBuilder<VirtualCamera>& t);
    ~VirtualCamera() override;
    void onEnable() override;
    void onDisable() override;
    void onLateUpdate() override;

    // The live rig that drives the main camera, or nullptr.
    static VirtualCamera* active();
    // Moves the rig to its target and applies it to the main camera at once (no smoothing).
    void snap();

private:
    void apply(float dt);
};

}  // namespace sy
