/*
 * Keeps the list of live canvases and works out their scale. Enabling appends a canvas and
 * disabling removes it, and each one remembers its own index, which doubles as the sign that it is
 * live.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Reflect.h"
#include "platform/core/SceneObject.h"

namespace sy {

namespace {
std::vector<Canvas*>& liveList() {
    static std::vector<Canvas*> list;
    return list;
}
}  // namespace

std::vector<std::pair<CanvasMode, const char*>> enumNames(CanvasMode) {
    return {{CanvasMode::ScreenSpace, "ScreenSpace"}, {CanvasMode::WorldSpace, "WorldSpace"}};
}

void Canvas::reflect(TypeBuilder<Canvas>& t) {
    t.field("renderMode", &Canvas::renderMode);
    t.field("referenceResolution", &Canvas::referenceResolution);
    t.field("matchWidthOrHeight", &Canvas::matchWidthOrHeight);
    t.field("sortingOrder", &Canvas::sortingOrder);
}

// Leaves the list even if never disabled, so no dangling pointer remains.
Canvas::~Canvas() { onDisable(); }

void Canvas::onEnable() {
    if (liveIndex_ >= 0) return;
    liveIndex_ = int(liveList().size());
    liveList().push_back(this);
}

void Canvas::onDisable() {
    if (liveIndex_ < 0) return;
    auto& list = liveList();
    list.erase(list.begin() + liveIndex_);
    // Everything behind the gap moved down one place, so its stored indices must follow.
    for (size_t i = size_t(liveIndex_); i < list.size(); ++i) list[i]->liveIndex_ = int(i);
    liveIndex_ = -1;
}

const std::vector<Canvas*>& Canvas::live() { return liveList(); }

float Canvas::scaleFactor(float screenWidth, float screenHeight) const {
    // Written as negated comparisons so that NaN also ends up at scale 1.
    if (!(screenWidth > 0) || !(screenHeight > 0) || !(referenceResolution.x > 0) || !(referenceResolution.y > 0))
        return 1;
    const float m = std::isfinite(matchWidthOrHeight) ? std::clamp(matchWidthOrHeight, 0.0f, 1.0f) : 0.0f;
    const float logW = std::log2(screenWidth / referenceResolution.x);
    const float logH = std::log2(screenHeight / referenceResolution.y);
    // At 2560 x 720 against 1280 x 720 with match 0.5, the logs are 1 and 0, giving 2^0.5, about
    // 1.41.
    return std::exp2(logW * (1 - m) + logH * m);
}

bool Canvas::isRoot() const {
    // Ancestors that are not live are skipped.
    for (const SceneObject* o = object().parent(); o; o = o->parent())
        if (const Canvas* c = o->get<Canvas>(); c && c->liveIndex_ >= 0) return false;
    return true;
}

}  // namespace sy
