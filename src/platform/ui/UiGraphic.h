// The base of every UI element that draws (Image, Text, Slider). A graphic with raycastTarget
// catches the pointer inside its rectangle: it is what isPointerOverUi() and
// uiElementsUnderPointer() report, and what carries a press to the button or slider above it.
// Decorations (labels, icons, backdrops that should let taps through) turn it off.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"

namespace sy {

class RenderQueue;

// What a graphic draws into: the queue's transform already maps the rectangle's own space
// (pivot at the origin, canvas units) to the output.
struct UiDrawContext {
    RenderQueue& queue;
    Vec2 min, max;   // the rectangle in its own space
    Color tint;      // from enclosing buttons' states (dimmed, pressed), times nothing else
    bool worldPass;  // drawing into a camera's world pass (a world canvas)
};

class UiGraphic : public Behaviour {
public:
    Color color{1, 1, 1, 1};
    bool raycastTarget = true;

    virtual void drawUi(UiDrawContext& context) = 0;
};

// Component-wise product of two colours.
inline Color tinted(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

}  // namespace sy
