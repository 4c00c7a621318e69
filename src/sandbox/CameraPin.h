// Drags the view in the sandbox's camera-move mode: the world point first touched stays under
// the finger while it moves, by moving the main camera the other way. A touch that begins over
// the user interface starts no drag. The control panel switches the pin's object on and off
// with the mode; while it is on the virtual camera is off, so nothing else moves the camera.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace sy {

template <class>
class TypeBuilder;
class Camera;

class CameraPin : public Behaviour {
public:
    // Shared by every pin; nothing in the game turns it off.
    static inline bool IsCameraPanning = true;

    Vec3 mDragPos{0, 0, 0};  // world point under the finger when the drag began
    bool mDragging = false;
    Ref<Camera> mCamera;

    static void reflect(TypeBuilder<CameraPin>& t);
    void onStart() override;
    void onUpdate() override;

    void SetCamera(Camera* camera);

private:
    Vec3 worldUnderPointer(const Camera& cam) const;
};

}  // namespace sy
