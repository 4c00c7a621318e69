// The rectangle of a UI object inside its parent's rectangle, in canvas units (reference
// pixels for a screen canvas). Anchors pick a box in the parent (normalised, bottom-left
// origin); the rectangle is that box grown by `size`, with its `pivot` point placed at the
// box's pivot point plus `offset`:
//
//   anchorMin = anchorMax = (0.5, 0.5), size (200, 64), offset (0, -100): a 200 x 64 button
//     centred 100 units below the parent's centre;
//   anchorMin (0, 0), anchorMax (1, 1), size (0, 0): fills the parent (a full-screen panel);
//   anchorMin (0, 1), anchorMax (1, 1), size (-40, 80), pivot (0.5, 1): an 80-unit bar along
//     the parent's top, 20 units in from each side.
//
// A rectangle may have a second placement for a landscape canvas (one wider than tall): each
// value its `landscape` gives replaces the one above while the canvas is landscape, each it
// leaves out stays. A screen laid out for a phone held upright thus keeps its controls apart in
// a desktop window:
//
//   "anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "offset": [0, -560],
//   "landscape": {"anchorMin": [0, 0.5], "anchorMax": [0, 0.5], "pivot": [0, 0.5], "offset": [16, -40]}
//
// The object's local scale (x, y) and z rotation turn and scale the rectangle about its pivot,
// and its local position (x, y, canvas units) is added to offset, so an animation's position,
// rotation and scale tracks slide, spin and pop UI objects. An object without a UiRect fills
// its parent. The UI system lays rectangles out before it hit-tests and before it draws;
// the computed values below are those of the latest layout.
#pragma once

#include <optional>

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/render/RenderQueue.h"

namespace sy {

template <class>
class TypeBuilder;
template <class>
struct FieldList;
class Canvas;

// Where a rectangle sits in its parent, value by value; an empty value is the UiRect's own.
struct UiPlacement {
    std::optional<Vec2> anchorMin, anchorMax, pivot, size, offset;

    static void reflectRecord(FieldList<UiPlacement>& f);
};

class UiRect : public Behaviour {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 size{100, 100};   // added to the anchor box's size
    Vec2 offset{0, 0};     // of the pivot from the anchor box's pivot point
    // A panel laid out for a roomy screen keeps inside its parent on a smaller one: where the
    // rectangle would cross the parent's edges it is scaled down about its pivot, contents and
    // all (text, buttons, hit areas), until it fits. Off by default.
    bool fitInParent = false;
    // The values that differ on a landscape canvas; none by default.
    UiPlacement landscape;

    static void reflect(TypeBuilder<UiRect>& t);

    // Bindable: panels are shown and hidden by switching their objects.
    void SetActive(bool active);
    void Show() { SetActive(true); }
    void Hide() { SetActive(false); }
    void Toggle();

    // The placement the layout uses on a canvas of this shape: the values above, with the
    // landscape ones over them on a landscape canvas.
    struct Placed {
        Vec2 anchorMin, anchorMax, pivot, size, offset;
    };
    Placed placed(bool landscapeCanvas) const;

    // --- results of the latest layout ---
    // The rectangle's own size in canvas units (anchors resolved).
    Vec2 rectSize() const { return max_ - min_; }
    // The rectangle in its own space (pivot at the origin): min and max corners.
    Vec2 rectMin() const { return min_; }
    Vec2 rectMax() const { return max_; }
    // From the rectangle's own space to its canvas's units.
    const Affine2& toCanvas() const { return toCanvas_; }
    // Corners in screen pixels (bottom-left, bottom-right, top-right, top-left); for a world
    // canvas, through the main camera. All zero before the first layout.
    void screenCorners(Vec2 out[4]) const;

    // Written by the layout pass.
    void setLayout(const Affine2& toCanvas, Vec2 min, Vec2 max, const Canvas* canvas);

private:
    Affine2 toCanvas_{};
    Vec2 min_{0, 0}, max_{0, 0};
    const Canvas* canvas_ = nullptr;
};

}  // namespace sy
