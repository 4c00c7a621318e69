/*
 * Recomputes the camera's size on enabling and in every late update, so a changed width or screen
 * size needs no event.
 */
#include "platform/render/ViewportFitter.h"

#include "platform/core/Reflect.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/services/AppServices.h"

namespace sy {

void ViewportFitter::reflect(TypeBuilder<ViewportFitter>& t) { t.field("width", &ViewportFitter::width); }

void ViewportFitter::onEnable() { apply(); }
void ViewportFitter::onLateUpdate() { apply(); }

float ViewportFitter::orthographicSizeFor(float width, float screenWidth, float screenHeight) {
    // A zero or NaN side is treated as a square screen: width 55 gives 27.5, where 1000 x 500
    // gives 13.75.
    if (!(screenWidth > 0) || !(screenHeight > 0)) return width / 2;
    return width / (screenWidth / screenHeight) / 2;
}

void ViewportFitter::apply() {
    if (Camera* cam = object().get<Camera>())
        cam->orthographicSize =
            orthographicSizeFor(width, float(appServices().screenWidth()), float(appServices().screenHeight()));
}

}  // namespace sy
