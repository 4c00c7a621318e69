// Draws a sprite at its object's world transform (pivot at the object's origin), tinted by
// `color` (alpha included), optionally mirrored. A y rotation of 180 mirrors, a spin about y
// narrows, as the object's 3D rotation projects onto the plane.
#pragma once

#include "platform/core/Assets.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"

namespace sy {

template <class>
class TypeBuilder;

class SpriteRenderer : public Renderer {
public:
    AssetRef<Sprite> sprite;   // may be empty: nothing is drawn
    Color color{1, 1, 1, 1};
    bool flipX = false;
    bool flipY = false;

    static void reflect(TypeBuilder<SpriteRenderer>& t);

    void setSprite(std::shared_ptr<const Sprite> s, std::string id = {});
    Rect worldBounds() const override;
    bool draw(RenderQueue& queue, const CameraView& view) override;

private:
    // Whether the last draw showed the picture: one that was seen goes straight to the exact
    // test (it is most likely seen again), one that was not tries the quick one first.
    bool seen_ = true;
};

}  // namespace sy
