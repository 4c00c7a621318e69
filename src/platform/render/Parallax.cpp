/*
 * Moves a layer by a share of the main camera's position, and can also scale it to cover the view.
 * The resting position and scale are recorded once at start, and each late update computes the
 * placement afresh from them, so no error builds up from frame to frame.
 */
#include "platform/render/Parallax.h"

#include <algorithm>

#include "platform/core/Reflect.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"

namespace sy {

void Parallax::reflect(TypeBuilder<Parallax>& t) {
    t.field("factor", &Parallax::factor);
    t.field("fillView", &Parallax::fillView);
    t.field("margin", &Parallax::margin);
}

Vec2 Parallax::placeFor(Vec2 home, Vec2 factor, Vec2 camera) { return home + factor * camera; }

float Parallax::coverScale(Vec2 size, Vec2 viewSize, float margin) {
    if (!(size.x > 0) || !(size.y > 0)) return 1;
    // The larger ratio wins so neither side falls short: a 4x2 picture in a 16x9 view with margin
    // 1.1 gives max(4, 4.5) * 1.1 = 4.95.
    return std::max(viewSize.x / size.x, viewSize.y / size.y) * std::max(margin, 1.0f);
}

void Parallax::onStart() {
    home_ = object().localPosition();
    homeScale_ = object().localScale();
    // Places the layer at once instead of waiting for its first late update.
    onLateUpdate();
}

void Parallax::onLateUpdate() {
    const Camera* cam = Camera::main();
    if (!cam) return;
    const Vec3 c = cam->object().position();
    // The layer's home is in its parent's frame; the camera's motion is added in the world.
    const Vec3 parent = object().parent() ? object().parent()->position() : Vec3{0, 0, 0};
    const Vec2 at = placeFor(Vec2(home_) + Vec2(parent), factor, {c.x, c.y});
    object().setPosition({at.x, at.y, parent.z + home_.z});
    if (!fillView) return;
    const auto* look = object().get<SpriteRenderer>();
    const Sprite* sprite = look ? look->sprite.get() : nullptr;
    if (!sprite) return;
    const float height = 2 * cam->orthographicSize;
    const float s = coverScale(sprite->size(), {height * cam->aspect(), height}, margin);
    object().setLocalScale({s, s, homeScale_.z});
}

}  // namespace sy
