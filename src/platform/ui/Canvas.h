// A canvas: the root of a tree of UI objects, laid out and drawn by the UI system.
//
// A screen canvas covers the whole screen. Its rectangle is the screen in canvas units: a
// canvas with reference resolution 1280 x 720 on a 2560 x 1440 screen has scale factor 2, so
// a 64-unit button is 128 pixels. When the screen's shape differs from the reference, the
// scale blends the width ratio and the height ratio by matchWidthOrHeight (0 follows the width,
// 1 the height), in log space so that halving and doubling weigh alike. The layout multiplies
// that by the player's UI scale setting (uiScaleFactor), so a screen canvas at UI scale 120 %
// is 1/1.2 of the screen's size in canvas units and its 64-unit button 1.2 times as tall.
//
// A world canvas lives under a scene object and moves with it: its own UiRect's size and pivot
// give its rectangle in canvas units, and its object's world transform maps canvas units to
// world units (a canvas 100 units wide at scale 0.01 is 1 world unit wide). A machine's health
// bar is an Image on its child "Canvas". World canvases draw in the world pass of every camera,
// at layer sortingOrder + depth in the canvas (children over parents); screen canvases draw
// after the world, in increasing sortingOrder, in hierarchy order (later siblings on top).
#pragma once

#include <utility>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"

namespace sy {

template <class>
class TypeBuilder;

enum class CanvasMode { ScreenSpace, WorldSpace };
std::vector<std::pair<CanvasMode, const char*>> enumNames(CanvasMode);

class Canvas : public Behaviour {
public:
    CanvasMode renderMode = CanvasMode::ScreenSpace;
    Vec2 referenceResolution{1280, 720};
    float matchWidthOrHeight = 0.5f;
    int sortingOrder = 0;

    static void reflect(TypeBuilder<Canvas>& t);
    ~Canvas() override;
    void onEnable() override;
    void onDisable() override;

    // Canvas units to pixels for a screen of this size (screen canvases).
    float scaleFactor(float screenWidth, float screenHeight) const;
    // Whether this canvas is the root of its tree (no canvas above it); nested canvases draw as
    // part of their root's tree.
    bool isRoot() const;

    // Every active and enabled canvas, in the order they became so.
    static const std::vector<Canvas*>& live();

private:
    int liveIndex_ = -1;
};

}  // namespace sy
