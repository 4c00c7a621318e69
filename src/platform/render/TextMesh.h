// Text in the world: drawn at its object's transform with characterSize world units per line,
// the block's `anchor` point (0..1, bottom-left origin) at the object's origin.
#pragma once

#include <string>

#include "platform/render/Renderer.h"

namespace sy {

template <class>
class TypeBuilder;

class TextMesh : public Renderer {
public:
    std::string text;
    float characterSize = 1;   // world units per line of text
    Color color{1, 1, 1, 1};
    bool bold = false;
    TextAlign alignment = TextAlign::Center;
    Vec2 anchor{0.5f, 0.5f};

    static void reflect(TypeBuilder<TextMesh>& t);

    Rect worldBounds() const override;
    bool draw(RenderQueue& queue, const CameraView& view) override;
};

}  // namespace sy
