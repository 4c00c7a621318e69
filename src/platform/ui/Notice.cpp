/*
 * Keeps a single notice in a function-local static that the show, clear, tick and draw functions
 * share. Empty text means no notice, so ticking and drawing return early on it. Expiry resets text
 * and time together.
 */
#include "platform/ui/Notice.h"

#include <algorithm>
#include <cmath>

#include "platform/render/RenderQueue.h"

namespace sy::ui {
namespace {

struct Notice {
    std::string text;
    float remaining = 0;
};

Notice& notice() {
    static Notice n;
    return n;
}

// Above every canvas and the promotion pop-up, under the adverts.
constexpr int kNoticeLayer = 95000;
constexpr float kFadeSeconds = 0.3f;

}  // namespace

void showNotice(std::string text, float seconds) {
    notice().text = std::move(text);
    // An infinite or NaN time would never count down to zero, so it becomes 0 and the notice is
    // cleared at once.
    notice().remaining = std::isfinite(seconds) && seconds > 0 ? seconds : 0.0f;
    if (notice().remaining == 0) notice().text.clear();
}

const std::string& currentNotice() { return notice().text; }

void clearNotice() { notice() = {}; }

void tickNotice(float dt) {
    Notice& n = notice();
    if (n.text.empty()) return;
    // A negative step counts as 0, so it cannot lengthen the notice.
    n.remaining -= std::max(0.0f, dt);
    if (n.remaining <= 0) n = {};
}

void drawNotice(RenderQueue& q) {
    const Notice& n = notice();
    if (n.text.empty()) return;
    const float w = float(q.width()), h = float(q.height());
    // Opaque until the last 0.3 s, then a linear fade: 0.15 s left gives 0.5.
    const float alpha = std::min(1.0f, n.remaining / kFadeSeconds);
    const float size = std::clamp(std::min(w, h) * 0.045f, 14.0f, 40.0f);
    const TextStyle style{.size = size, .font = FontStyle::Bold, .color = {1, 1, 1, alpha}, .pivot = {0.5f, 0.5f}};
    const Vec2 extent = q.measureText(n.text, style);
    const float padX = size * 0.8f, padY = size * 0.45f;
    const Vec2 centre{w / 2, h * 0.2f};
    q.setLayer(kNoticeLayer);
    q.setTransform({});
    q.quad({centre.x - extent.x / 2 - padX, centre.y - extent.y / 2 - padY, extent.x + 2 * padX, extent.y + 2 * padY},
           {0.106f, 0.106f, 0.122f, 0.88f * alpha});
    q.text(n.text, centre, style);
}

}  // namespace sy::ui
