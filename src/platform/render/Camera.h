// The camera: an orthographic view of the z = 0 plane. Screen positions are pixels with the
// origin at the bottom-left of the screen, y up; viewport positions are 0..1 over the camera's
// own rectangle; world positions are world units. The camera looks along +z from its position,
// so the z of a screen point is a depth in front of the camera (world z = camera z + depth);
// an orthographic view maps x and y the same at every depth.
#pragma once

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/render/RenderQueue.h"

namespace sy {

template <class>
class TypeBuilder;

class Camera : public Behaviour {
public:
    // Half the height of the view in world units.
    float orthographicSize = 5;
    Color backgroundColor{0.62f, 0.80f, 0.92f, 1};
    // Whether the camera fills its rectangle with backgroundColor before drawing.
    bool clearBackground = true;
    // The part of the screen the camera draws into, normalised 0..1, origin bottom-left
    // (letterboxing sets it; see letterboxRect).
    Rect rect{0, 0, 1, 1};
    // Cameras draw in increasing depth; the first of the lowest depth is the fallback main one.
    int depth = 0;

    static void reflect(TypeBuilder<Camera>& t);
    ~Camera() override;
    void onEnable() override;
    void onDisable() override;

    // The enabled camera tagged "MainCamera", else the first enabled camera; nullptr if none.
    static Camera* main();
    // Every enabled camera, by depth (stable).
    static std::vector<Camera*> allEnabled();

    // --- conversions, on the current screen size (appServices().screenWidth/Height) ---
    Vec3 screenToWorld(Vec3 screen) const;
    Vec3 worldToScreen(Vec3 world) const;
    Vec3 viewportToWorld(Vec3 viewport) const;
    Vec3 worldToViewport(Vec3 world) const;
    Vec3 screenToViewport(Vec3 screen) const;
    Vec3 viewportToScreen(Vec3 viewport) const;
    // The camera's rectangle in pixels of the current screen.
    Rect pixelRect() const;
    // Width over height of the camera's rectangle.
    float aspect() const;

    // The view for a screen of the given size (what a frame is drawn with).
    CameraView view(int screenWidth, int screenHeight) const;
    CameraView view() const;
};

// A camera rectangle (normalised) that keeps the target aspect ratio on the given screen with
// bars on the two sides that are too long: r = (sw / sh) / (tw / th); r >= 1 gives
// (x = (1 - 1/r) / 2, 0, 1/r, 1), else (0, (1 - r) / 2, 1, r).
Rect letterboxRect(float screenWidth, float screenHeight, float targetWidth, float targetHeight);

}  // namespace sy
