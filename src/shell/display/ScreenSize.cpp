/*
 * Doubles the top-right corner's coordinates, as a centred view reaches equally far both ways: a
 * corner at x 5 gives width 10.
 */
#include "shell/display/ScreenSize.h"

#include "platform/render/Camera.h"

namespace sy {

float ScreenSize::GetScreenToWorldWidth() const {
    const Camera* cam = Camera::main();
    return cam ? 2 * cam->viewportToWorld({1, 1, 0}).x : 0.0f;
}

float ScreenSize::GetScreenToWorldHeight() const {
    const Camera* cam = Camera::main();
    return cam ? 2 * cam->viewportToWorld({1, 1, 0}).y : 0.0f;
}

}  // namespace sy
