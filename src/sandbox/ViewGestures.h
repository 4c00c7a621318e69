// Zoom and pan beyond the zoom buttons: two fingers pinch to zoom and move together to pan; on a
// desktop the mouse wheel zooms and the right button drags the view. Panning lets go of the
// body the camera follows, so the view stays where the player put it until the next tap on a
// body. It works on the virtual camera while that drives the view, and on the main camera
// itself in camera-move mode. Zoom stays between minSize and maxSize.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace sy {

template <class>
class TypeBuilder;
class Camera;
class VirtualCamera;

class ViewGestures : public Behaviour {
public:
    Ref<VirtualCamera> rig;     // the virtual camera; may be empty (the main camera alone)
    float minSize = 5;
    float maxSize = 80;
    float wheelStep = 0.1f;     // share of the size one wheel notch zooms

    static void reflect(TypeBuilder<ViewGestures>& t);
    void onUpdate() override;

    // The orthographic size in use now (the rig's while it drives the view).
    float size() const;

private:
    void setSize(float s);
    // Moves the view by a world offset (what is under the fingers follows them).
    void pan(Vec2 by);
    Vec2 world(Vec2 screen) const;

    bool pinching_ = false;
    float pinchDistance_ = 0;
    Vec2 pinchMid_{0, 0};
    bool rightDragging_ = false;
    Vec2 rightLast_{0, 0};
};

}  // namespace sy
