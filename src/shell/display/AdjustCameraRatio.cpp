/*
 * Sets the viewport rectangle of the camera on the same object from the screen size and the target
 * size. onCreate finds the camera and onStart uses it, so that order matters; without a camera
 * nothing is changed.
 */
#include "shell/display/AdjustCameraRatio.h"

#include "platform/core/Reflect.h"
#include "platform/render/Camera.h"
#include "platform/services/AppServices.h"

namespace sy {

void TargetScreenSize::reflectRecord(FieldList<TargetScreenSize>& f) {
    f.add("width", &TargetScreenSize::width);
    f.add("height", &TargetScreenSize::height);
}

void AdjustCameraRatio::reflect(TypeBuilder<AdjustCameraRatio>& t) {
    t.field("camera", &AdjustCameraRatio::camera).field("sizeScreenTarget", &AdjustCameraRatio::sizeScreenTarget);
}

// Replaces any camera set through reflection with the one on this object.
void AdjustCameraRatio::onCreate() { camera.reset(object().get<Camera>()); }

void AdjustCameraRatio::onStart() {
    if (!camera) return;
    // A zero or negative target (or screen) gives the whole screen rather than a NaN rectangle.
    camera->rect = letterboxRect(static_cast<float>(appServices().screenWidth()),
                                 static_cast<float>(appServices().screenHeight()), sizeScreenTarget.width,
                                 sizeScreenTarget.height);
}

}  // namespace sy
