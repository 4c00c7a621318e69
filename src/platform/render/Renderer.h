// The base of everything the render system draws from the scene: sprite renderers, line
// renderers, text meshes and particle systems. A renderer is listed with the render system
// while it is active and enabled, and draws itself once per camera that sees it.
#pragma once

#include <string_view>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/render/RenderQueue.h"

namespace sy {

// A renderer's material: what scene behaviours tweak on it. Only the main texture's
// offset is used: it scrolls the picture inside the renderer's rectangle, wrapping around
// (an offset of (0.5, 0) shows the right half of the picture on the left).
struct Material {
    Vec2 mainTextureOffset{0, 0};
    // Accepts "_MainTex" (the only texture a renderer has); other names are ignored.
    void setTextureOffset(std::string_view name, Vec2 offset);
    Vec2 textureOffset(std::string_view name) const;
};

class Renderer : public Behaviour {
public:
    // Renderers draw in increasing sorting order (the queue's layer).
    int sortingOrder = 0;

    ~Renderer() override;
    void onEnable() override;
    void onDisable() override;

    Material& material() { return material_; }
    const Material& material() const { return material_; }

    // The world-space box the renderer covers (for culling); empty to never draw.
    virtual Rect worldBounds() const = 0;
    // Submits this frame's geometry for one camera; the queue is in that camera's world pass,
    // at this renderer's layer, with the camera's transform. Returns false when the renderer
    // was culled (lies outside the view) or had nothing to draw.
    virtual bool draw(RenderQueue& queue, const CameraView& view) = 0;

    // Every active and enabled renderer (in no set order: draw order comes from layers).
    static const std::vector<Renderer*>& live();

private:
    Material material_;
    int liveIndex_ = -1;  // index into live(), or -1 when not listed
};

}  // namespace sy
