/*
 * Refits the object's local scale to the view: a corner at (8, 4.5) with offset 1 gives 16 by 9,
 * and with no camera the scale stays as it was.
 */
#include "shell/display/SpriteScaler.h"

#include "platform/core/Reflect.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"

namespace sy {

void SpriteScaler::reflect(TypeBuilder<SpriteScaler>& t) { t.field("offset", &SpriteScaler::offset); }

void SpriteScaler::fit() {
    const Camera* cam = Camera::main();
    if (!cam) return;
    const Vec3 corner = cam->viewportToWorld({1, 1, 0});
    object().setLocalScale({2 * corner.x * offset, 2 * corner.y * offset, 1});
}

}  // namespace sy
