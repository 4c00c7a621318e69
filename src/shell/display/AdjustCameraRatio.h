// Letterboxes the camera on its own object to a target aspect ratio, once, before the first
// frame: bars on the left and right of a screen wider than the target, top and bottom of a
// narrower one. A later change of the screen size is not followed.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace sy {

template <class>
class TypeBuilder;
template <class>
struct FieldList;
class Camera;

// The aspect ratio to keep, as a width and a height (9 x 16, 1080 x 1920 ...).
struct TargetScreenSize {
    float width = 16;
    float height = 9;
    static void reflectRecord(FieldList<TargetScreenSize>& f);
};

class AdjustCameraRatio : public Behaviour {
public:
    Ref<Camera> camera;  // the camera on this object, taken on creation
    TargetScreenSize sizeScreenTarget;

    static void reflect(TypeBuilder<AdjustCameraRatio>& t);

    void onCreate() override;
    void onStart() override;
};

}  // namespace sy
