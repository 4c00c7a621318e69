// Internal to the UI module: laying out canvas trees, walking them in draw order and hitting
// them with a screen point. Layout is a pure function of the tree and the screen size, done
// top-down during each walk (the UI system walks once to hit-test and once to draw per frame).
#pragma once

#include <functional>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/RenderQueue.h"

namespace sy {

class Canvas;
class SceneObject;
class UiGraphic;

namespace ui {

// False when the map is singular (a zero scale); `out` is then untouched.
bool invert(const Affine2& m, Affine2& out);

// Where a root canvas sits: its rectangle in canvas units and the map from canvas units to
// screen pixels (screen canvas) or to world units (world canvas).
struct CanvasFrame {
    const Canvas* canvas = nullptr;
    Affine2 toOutput{};
    Vec2 min{0, 0}, max{0, 0};
    bool world = false;
    // Wider than tall: rectangles take their landscape placements. A square canvas is upright.
    bool landscape() const { return max.x - min.x > max.y - min.y; }
};
CanvasFrame canvasFrame(const Canvas& canvas, Vec2 screenSize);

// One object of a canvas tree, as the walk reaches it (parents before children).
struct ElementVisit {
    SceneObject& object;
    const Affine2& toCanvas;  // the object's rectangle space to canvas units
    Vec2 min, max;            // its rectangle in its own space
    int depth;                // 0 for the canvas object itself
    Color tint;               // product of the enclosing buttons' state colours and groups' alphas
    bool catchesPointer;      // false below a group that does not block raycasts
};
using Visitor = std::function<void(const ElementVisit&)>;
// Visits the active objects of the canvas's tree in draw order, writing each UiRect's layout.
void walk(const CanvasFrame& frame, const Visitor& visit);

// Root canvases in draw order: world canvases first, then screen canvases, each by increasing
// sortingOrder (ties in the order they became active).
std::vector<Canvas*> rootCanvasesInDrawOrder();

// Every raycast-target graphic under a screen point, topmost first.
std::vector<UiGraphic*> raycast(Vec2 screenPixels, Vec2 screenSize);

// The rectangle space of one UI object (found by walking up to its root canvas): the map from
// that space to screen pixels, and the rectangle. False when the object is in no canvas, or
// in a world canvas with no camera to see it.
bool screenFrame(const SceneObject& object, Vec2 screenSize, Affine2& toScreen, Vec2& min, Vec2& max);

// The screen size the UI lays out for (the application's screen size).
Vec2 screenSize();

// The band of screen rows, in pixels from the bottom, that screen canvases lay out in: the whole
// screen, less the advert banner's strip while one is on screen.
struct ScreenStrip {
    float bottom = 0, top = 0;
};
ScreenStrip freeOfBanner(Vec2 screen);

}  // namespace ui
}  // namespace sy
