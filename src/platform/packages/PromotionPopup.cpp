/*
 * Draws the cross-promotion panel and passes pointer presses to the promotion object, which holds
 * whether the pop-up is visible. drawScreen stores the queue's size and onInput tests presses
 * against that stored size, so hits are judged by the layout last drawn. While the pop-up is
 * hidden, neither step goes past its opening checks. Escape or the unloading of a scene hides it.
 */
#include "platform/packages/PromotionPopup.h"

#include <algorithm>

#include "platform/input/Input.h"
#include "platform/packages/OverlayDrawing.h"
#include "platform/render/Sprite.h"
#include "platform/services/AppServices.h"
#include "platform/services/ads/Advertising.h"
#include "platform/services/promo/Promotion.h"

namespace sy {
namespace {

constexpr Color kPanel{0.97f, 0.97f, 0.95f, 1};
constexpr Color kInk{0.106f, 0.106f, 0.122f, 1};
constexpr Color kAccent{0.94f, 0.54f, 0.09f, 1};

Rect toRect(const PromoRect& r) { return {r.x, r.y, r.w, r.h}; }

// The largest rectangle of the sprite's shape that fits in `box`, centred.
Rect fitted(const Rect& box, const Sprite& s) {
    // The floor of 1 keeps a sprite of zero height from dividing by zero.
    const float aspect = float(s.pixelWidth()) / float(std::max(1, s.pixelHeight()));
    // Full width is tried first, then full height if that overflows: a square sprite in a 200 ×
    // 100 box would be 200 high, so it becomes 100 × 100, set 50 in from the left.
    float w = box.w, h = box.w / aspect;
    if (h > box.h) h = box.h, w = box.h * aspect;
    return {box.x + (box.w - w) / 2, box.y + (box.h - h) / 2, w, h};
}

}  // namespace

void PromotionPopup::onInput(Engine&) {
    if (!promo_.popupVisible() || (ads_ && ads_->fullScreen())) return;
    // Both sizes are 0 until the first drawScreen, so the app's screen size stands in until then.
    const int w = width_ > 0 ? width_ : appServices().screenWidth();
    const int h = height_ > 0 ? height_ : appServices().screenHeight();
    // Every finger: a press on the panel is the pop-up's, so no button or body under it moves.
    for (int id = 0; id < Input::kMaxPointers; ++id)
        if (input().pointerWentDown(id) && promo_.pointerPressed(input().pointerPosition(id), w, h))
            input().claimPress(id);
    if (input().keyWentDown(Key::Escape)) promo_.hide();
}

void PromotionPopup::onSceneUnloading(Engine&, Scene&) { promo_.hide(); }

void PromotionPopup::drawScreen(RenderQueue& q) {
    // Stored before the visibility check, so the size is already current when the pop-up appears.
    width_ = q.width(), height_ = q.height();
    if (!promo_.popupVisible() || !promo_.data()) return;
    q.setLayer(kDrawOrder);
    q.setTransform({});
    const PromoPopupLayout l = promoPopupLayout(width_, height_);
    const Rect panel = toRect(l.panel);
    const float rim = std::max(2.0f, panel.w * 0.008f);
    q.quad({panel.x - rim, panel.y - rim, panel.w + 2 * rim, panel.h + 2 * rim}, kInk);
    q.quad(panel, kPanel);

    const Rect close = toRect(l.close);
    const std::string& title = promo_.data()->title;
    q.text(title.empty() ? "Try our other game" : title, {panel.x + panel.w * 0.05f, close.y + close.h / 2},
           {.size = close.h * 0.7f, .font = FontStyle::Bold, .color = kInk, .pivot = {0, 0.5f}});
    overlay::closeButton(q, close, kInk, {1, 1, 1, 1});

    const Rect picture = toRect(l.picture);
    // The picture is preferred and the icon stands in for it; with neither, the area stays plain
    // panel.
    if (auto pic = promo_.picture())
        q.sprite(fitted(picture, *pic), *pic, {1, 1, 1, 1});
    else if (auto icon = promo_.icon())
        q.sprite(fitted(picture, *icon), *icon, {1, 1, 1, 1});

    const Rect get = toRect(l.getButton);
    q.quad(get, kAccent);
    overlay::shadowedText(q, "Get it", {get.x + get.w / 2, get.y + get.h / 2},
                          {.size = get.h * 0.5f, .font = FontStyle::Bold, .color = {1, 1, 1, 1}, .pivot = {0.5f, 0.5f}});
}

}  // namespace sy
