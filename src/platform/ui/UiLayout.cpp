#include "platform/ui/UiLayout.h"

#include <algorithm>
#include <cmath>

#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/services/AppServices.h"
#include "platform/services/DisplaySettings.h"
#include "platform/services/ads/Advertising.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiGraphic.h"
#include "platform/ui/UiGroup.h"
#include "platform/ui/UiRect.h"

namespace sy::ui {

bool invert(const Affine2& m, Affine2& out) {
    const float det = m.a * m.d - m.b * m.c;
    if (!(std::fabs(det) > 1e-12f)) return false;
    const float inv = 1.0f / det;
    Affine2 r;
    r.a = m.d * inv;
    r.b = -m.b * inv;
    r.c = -m.c * inv;
    r.d = m.a * inv;
    r.tx = -(r.a * m.tx + r.c * m.ty);
    r.ty = -(r.b * m.tx + r.d * m.ty);
    out = r;
    return true;
}

Vec2 screenSize() { return {float(appServices().screenWidth()), float(appServices().screenHeight())}; }

ScreenStrip freeOfBanner(Vec2 screen) {
    ScreenStrip free{0, screen.y};
    const std::optional<BannerOnScreen> banner = advertising().banner();
    if (!banner) return free;
    const AdRect r = bannerRect(int(screen.x), int(screen.y), banner->position, banner->type);
    // A banner taller than half the screen would leave the UI nothing; keep the screen then.
    if (r.h <= 0 || r.h > screen.y / 2) return free;
    if (banner->position == BannerPosition::Top)
        free.top = r.y;
    else
        free.bottom = r.y + r.h;
    return free;
}

namespace {

Affine2 objectWorldAffine(const SceneObject& o) {
    const glm::mat4& m = o.localToWorld();
    return Affine2::fromWorldMatrix(&m[0][0]);
}

// The largest scale, up to 1, at which a rectangle (min, max about its pivot at `at`) lies inside
// the parent's; 1 when the pivot itself lies outside (nothing about it could fit).
float fitInside(Vec2 at, Vec2 min, Vec2 max, Vec2 parentMin, Vec2 parentMax) {
    if (at.x < parentMin.x || at.y < parentMin.y || at.x > parentMax.x || at.y > parentMax.y) return 1;
    float s = 1;
    for (int axis = 0; axis < 2; ++axis) {
        if (min[axis] < 0) s = std::min(s, (at[axis] - parentMin[axis]) / -min[axis]);
        if (max[axis] > 0) s = std::min(s, (parentMax[axis] - at[axis]) / max[axis]);
    }
    return std::isfinite(s) && s > 0.01f ? s : 1;
}

// The map from a child's rectangle space to its parent's, and the child's rectangle, on a canvas
// of the given shape.
Affine2 childLocal(const SceneObject& child, Vec2 parentMin, Vec2 parentMax, bool landscape, Vec2& min, Vec2& max) {
    const Vec2 parentSize = parentMax - parentMin;
    Vec2 pivotPos, size, pivot;
    if (const UiRect* r = child.get<UiRect>()) {
        const UiRect::Placed p = r->placed(landscape);
        const Vec2 a0 = parentMin + parentSize * p.anchorMin;
        const Vec2 a1 = parentMin + parentSize * p.anchorMax;
        size = (a1 - a0) + p.size;
        pivot = p.pivot;
        pivotPos = a0 + (a1 - a0) * p.pivot + p.offset;
    } else {
        size = parentSize;
        pivot = {0.5f, 0.5f};
        pivotPos = parentMin + parentSize * 0.5f;
    }
    min = -size * pivot;
    max = size * (Vec2(1, 1) - pivot);
    float fit = 1;
    if (const UiRect* r = child.get<UiRect>(); r && r->fitInParent) fit = fitInside(pivotPos, min, max, parentMin, parentMax);
    // The object's own position moves the rectangle too, so animations slide UI objects.
    pivotPos += Vec2(child.localPosition());
    const float angle = child.localEulerAngles().z * kDegToRad;
    const float cs = std::cos(angle), sn = std::sin(angle);
    const Vec3& s = child.localScale();
    Affine2 m;
    m.a = cs * s.x * fit;
    m.b = sn * s.x * fit;
    m.c = -sn * s.y * fit;
    m.d = cs * s.y * fit;
    m.tx = pivotPos.x;
    m.ty = pivotPos.y;
    return m;
}

void walkObject(SceneObject& o, const Affine2& toCanvas, Vec2 min, Vec2 max, int depth, Color tint, bool catches,
                const CanvasFrame& frame, const Visitor& visit) {
    if (UiRect* r = o.get<UiRect>()) r->setLayout(toCanvas, min, max, frame.canvas);
    if (const Button* b = o.get<Button>(); b && b->isActiveAndEnabled()) tint = tinted(tint, b->stateColor());
    if (const UiGroup* g = o.get<UiGroup>(); g && g->isActiveAndEnabled()) {
        tint.a *= std::isfinite(g->alpha) ? std::clamp(g->alpha, 0.0f, 1.0f) : 1.0f;
        catches = catches && g->blocksRaycasts;
    }
    visit({o, toCanvas, min, max, depth, tint, catches});
    for (size_t i = 0; i < o.childCount(); ++i) {
        SceneObject& c = *o.child(i);
        if (c.dying() || !c.activeInHierarchy()) continue;
        Vec2 cmin, cmax;
        const Affine2 local = childLocal(c, min, max, frame.landscape(), cmin, cmax);
        walkObject(c, toCanvas * local, cmin, cmax, depth + 1, tint, catches, frame, visit);
    }
}

bool worldToScreen(Vec2 world, Vec2& screen) {
    const Camera* cam = Camera::main();
    if (!cam) return false;
    const Vec3 s = cam->worldToScreen({world.x, world.y, 0});
    screen = {s.x, s.y};
    return true;
}

}  // namespace

CanvasFrame canvasFrame(const Canvas& canvas, Vec2 screen) {
    CanvasFrame f;
    f.canvas = &canvas;
    if (canvas.renderMode == CanvasMode::WorldSpace) {
        f.world = true;
        const UiRect* r = canvas.object().get<UiRect>();
        const Vec2 size = r ? r->size : Vec2(100, 100);
        const Vec2 pivot = r ? r->pivot : Vec2(0.5f, 0.5f);
        f.min = -size * pivot;
        f.max = size * (Vec2(1, 1) - pivot);
        f.toOutput = objectWorldAffine(canvas.object());
        return f;
    }
    // A banner on screen takes its strip of the screen away from every screen canvas: the layout
    // is made for what is left, so no title or count ends up under the advert.
    const ScreenStrip free = freeOfBanner(screen);
    const Vec2 area{screen.x, free.top - free.bottom};
    // The player's UI scale is read here, every frame, so a change on the settings screen shows
    // at once on every screen canvas of every scene.
    const float scale = canvas.scaleFactor(area.x, area.y) * uiScaleFactor();
    f.min = {0, 0};
    f.max = area / scale;
    f.toOutput = Affine2::translation({0, free.bottom}) * Affine2::scaling({scale, scale});
    return f;
}

void walk(const CanvasFrame& frame, const Visitor& visit) {
    SceneObject& root = frame.canvas->object();
    if (root.dying() || !root.activeInHierarchy()) return;
    walkObject(root, Affine2{}, frame.min, frame.max, 0, Color{1, 1, 1, 1}, true, frame, visit);
}

std::vector<Canvas*> rootCanvasesInDrawOrder() {
    std::vector<Canvas*> out;
    for (Canvas* c : Canvas::live())
        if (c->isRoot()) out.push_back(c);
    std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
        const bool aw = a->renderMode == CanvasMode::WorldSpace, bw = b->renderMode == CanvasMode::WorldSpace;
        if (aw != bw) return aw;
        return a->sortingOrder < b->sortingOrder;
    });
    return out;
}

std::vector<UiGraphic*> raycast(Vec2 screen, Vec2 size) {
    std::vector<UiGraphic*> hits;
    const Camera* cam = nullptr;
    bool camLooked = false;
    // Canvases drawn last are on top: visit them first.
    const std::vector<Canvas*> canvases = rootCanvasesInDrawOrder();
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        Canvas* canvas = *it;
        const CanvasFrame frame = canvasFrame(*canvas, size);
        Vec2 point = screen;  // in the frame's output units
        if (frame.world) {
            if (!camLooked) cam = Camera::main(), camLooked = true;
            if (!cam) continue;
            const Vec3 w = cam->screenToWorld({screen.x, screen.y, 0});
            point = {w.x, w.y};
        }
        const size_t first = hits.size();
        walk(frame, [&](const ElementVisit& v) {
            if (!v.catchesPointer) return;
            Affine2 inv;
            if (!invert(frame.toOutput * v.toCanvas, inv)) return;
            const Vec2 local = inv.apply(point);
            if (local.x < v.min.x || local.y < v.min.y || local.x >= v.max.x || local.y >= v.max.y) return;
            for (auto& b : v.object.behaviours()) {
                auto* g = dynamic_cast<UiGraphic*>(b.get());
                if (g && g->raycastTarget && !g->dying() && g->isActiveAndEnabled()) hits.push_back(g);
            }
        });
        // Later in the walk is drawn later, so on top.
        std::reverse(hits.begin() + std::ptrdiff_t(first), hits.end());
    }
    return hits;
}

bool screenFrame(const SceneObject& object, Vec2 size, Affine2& toScreen, Vec2& min, Vec2& max) {
    // Collect the chain up to the root canvas.
    std::vector<const SceneObject*> chain;
    const Canvas* root = nullptr;
    for (const SceneObject* o = &object; o; o = o->parent()) {
        chain.push_back(o);
        if (const Canvas* c = o->get<Canvas>(); c && c->isRoot()) {
            root = c;
            break;
        }
    }
    if (!root) return false;
    const CanvasFrame frame = canvasFrame(*root, size);
    Affine2 toCanvas{};
    min = frame.min;
    max = frame.max;
    for (size_t i = chain.size() - 1; i-- > 0;) {
        Vec2 cmin, cmax;
        toCanvas = toCanvas * childLocal(*chain[i], min, max, frame.landscape(), cmin, cmax);
        min = cmin;
        max = cmax;
    }
    if (!frame.world) {
        toScreen = frame.toOutput * toCanvas;
        return true;
    }
    // A world canvas: project three points through the camera to build the screen map.
    const Affine2 toWorld = frame.toOutput * toCanvas;
    Vec2 o, x, y;
    if (!worldToScreen(toWorld.apply({0, 0}), o) || !worldToScreen(toWorld.apply({1, 0}), x) ||
        !worldToScreen(toWorld.apply({0, 1}), y))
        return false;
    toScreen = {x.x - o.x, x.y - o.y, y.x - o.x, y.y - o.y, o.x, o.y};
    return true;
}

}  // namespace sy::ui
