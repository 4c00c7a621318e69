/*
 * Maps between world, viewport and screen positions, and builds the view a frame is drawn with.
 * Enabled cameras register in one shared list, which allEnabled filters and sorts by depth and
 * main searches. Screen conversions are chained through viewport space, so the camera's rectangle
 * is applied in one place. Only the object's position is used, not its rotation.
 */
#include "platform/render/Camera.h"

#include <algorithm>

#include "platform/core/Reflect.h"
#include "platform/core/SceneObject.h"
#include "platform/services/AppServices.h"

namespace sy {
namespace {
// Holds plain pointers without owning them, so a camera must leave the list before it is gone.
std::vector<Camera*>& enabledCameras() {
    static std::vector<Camera*> list;
    return list;
}
// Does nothing for a camera that isn't listed, so disabling and then destroying one is fine.
void unlist(Camera* c) {
    auto& l = enabledCameras();
    l.erase(std::remove(l.begin(), l.end(), c), l.end());
}
}  // namespace

void Camera::reflect(TypeBuilder<Camera>& t) {
    t.field("orthographicSize", &Camera::orthographicSize);
    t.field("backgroundColor", &Camera::backgroundColor);
    t.field("clearBackground", &Camera::clearBackground);
    t.field("rect", &Camera::rect);
    t.field("depth", &Camera::depth);
}

Camera::~Camera() { unlist(this); }
void Camera::onEnable() {
    // Removing first prevents duplicates and moves a re-enabled camera behind others of equal
    // depth.
    unlist(this);
    enabledCameras().push_back(this);
}
void Camera::onDisable() { unlist(this); }

std::vector<Camera*> Camera::allEnabled() {
    std::vector<Camera*> list;
    for (Camera* c : enabledCameras())
        if (!c->dying()) list.push_back(c);
    std::stable_sort(list.begin(), list.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return list;
}

Camera* Camera::main() {
    // The list is sorted, so among several tagged cameras the lowest depth wins.
    const auto list = allEnabled();
    for (Camera* c : list)
        if (c->object().compareTag("MainCamera")) return c;
    return list.empty() ? nullptr : list.front();
}

Rect Camera::pixelRect() const {
    const float w = float(appServices().screenWidth()), h = float(appServices().screenHeight());
    return {rect.x * w, rect.y * h, rect.w * w, rect.h * h};
}

float Camera::aspect() const {
    const Rect r = pixelRect();
    return r.h > 0 ? r.w / r.h : 1.0f;
}

Vec3 Camera::viewportToWorld(Vec3 v) const {
    const Vec3 p = object().position();
    const float halfH = orthographicSize, halfW = orthographicSize * aspect();
    // Viewport 0..1 becomes -1..1 around the camera: with size 5 and aspect 2, x = 0.75 lies 0.5 *
    // 10 = 5 units right of it.
    return {p.x + (2 * v.x - 1) * halfW, p.y + (2 * v.y - 1) * halfH, p.z + v.z};
}

Vec3 Camera::worldToViewport(Vec3 w) const {
    const Vec3 p = object().position();
    const float halfH = orthographicSize, halfW = orthographicSize * aspect();
    // A view without extent maps to the middle, 0.5, instead of dividing by zero.
    return {halfW > 0 ? ((w.x - p.x) / halfW + 1) * 0.5f : 0.5f, halfH > 0 ? ((w.y - p.y) / halfH + 1) * 0.5f : 0.5f,
            w.z - p.z};
}

Vec3 Camera::screenToViewport(Vec3 s) const {
    const Rect r = pixelRect();
    return {r.w > 0 ? (s.x - r.x) / r.w : 0, r.h > 0 ? (s.y - r.y) / r.h : 0, s.z};
}

Vec3 Camera::viewportToScreen(Vec3 v) const {
    const Rect r = pixelRect();
    return {r.x + v.x * r.w, r.y + v.y * r.h, v.z};
}

Vec3 Camera::screenToWorld(Vec3 s) const { return viewportToWorld(screenToViewport(s)); }
Vec3 Camera::worldToScreen(Vec3 w) const { return viewportToScreen(worldToViewport(w)); }

CameraView Camera::view(int screenWidth, int screenHeight) const {
    CameraView v;
    const float W = float(screenWidth), H = float(screenHeight);
    v.viewport = {rect.x * W, rect.y * H, rect.w * W, rect.h * H};
    const Vec3 p = object().position();
    v.center = {p.x, p.y};
    v.orthographicSize = orthographicSize;
    // The floor keeps the scale below finite when the size is zero or negative; the view still
    // reports the size as set.
    const float ortho = orthographicSize > 1e-6f ? orthographicSize : 1e-6f;
    v.pixelsPerUnit = v.viewport.h / (2 * ortho);
    const float k = v.pixelsPerUnit;
    const Vec2 mid{v.viewport.x + v.viewport.w * 0.5f, v.viewport.y + v.viewport.h * 0.5f};
    // Scale, then offset, so the camera's position lands on the viewport's middle. On a full
    // 800x600 screen with size 5, k is 60; a camera at (1, 2) gets offsets 340 and 180, and 1 * 60
    // + 340 = 400.
    v.worldToPixels = {k, 0, 0, k, mid.x - p.x * k, mid.y - p.y * k};
    // With an empty viewport the inverse maps every pixel to the camera's position, and the bounds
    // shrink to that point.
    const float inv = k > 0 ? 1 / k : 0;
    v.pixelsToWorld = {inv, 0, 0, inv, p.x - mid.x * inv, p.y - mid.y * inv};
    const float halfW = k > 0 ? v.viewport.w * 0.5f / k : 0, halfH = k > 0 ? v.viewport.h * 0.5f / k : 0;
    v.worldBounds = {p.x - halfW, p.y - halfH, 2 * halfW, 2 * halfH};
    return v;
}

CameraView Camera::view() const { return view(appServices().screenWidth(), appServices().screenHeight()); }

Rect letterboxRect(float sw, float sh, float tw, float th) {
    // Written as negated comparisons so that NaN also falls back to the full screen.
    if (!(sh > 0) || !(th > 0) || !(tw > 0)) return {0, 0, 1, 1};
    const float r = (sw / sh) / (tw / th);
    if (!(r > 0)) return {0, 0, 1, 1};
    // A 1920x1080 screen with a 4:3 target gives r = 1.333, so the width is 0.75 and x is 0.125.
    if (r >= 1) return {(1 - 1 / r) / 2, 0, 1 / r, 1};
    return {0, (1 - r) / 2, 1, r};
}

}  // namespace sy
