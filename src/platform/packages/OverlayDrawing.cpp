/*
 * Draws a close button, an "Ad" badge and shadowed labels as quads, lines and text in a
 * RenderQueue, with backgrounds and shadows queued before what lies on them.
 */
#include "platform/packages/OverlayDrawing.h"

#include <algorithm>

namespace sy::overlay {

void closeButton(RenderQueue& q, const Rect& r, Color fill, Color cross) {
    // A button 100 wide gets a rim of 6; at 20 wide the 1.2 is raised to 2 so the rim stays
    // visible.
    const float rim = std::max(2.0f, r.w * 0.06f);
    q.quad(r, {1, 1, 1, 0.9f});
    q.quad({r.x + rim, r.y + rim, r.w - 2 * rim, r.h - 2 * rim}, fill);
    const float inset = r.w * 0.3f, width = std::max(2.0f, r.w * 0.09f);
    q.line({r.x + inset, r.y + inset}, {r.x + r.w - inset, r.y + r.h - inset}, width, cross);
    q.line({r.x + inset, r.y + r.h - inset}, {r.x + r.w - inset, r.y + inset}, width, cross);
}

namespace {
TextStyle badgeStyle(float size) {
    return {.size = size, .font = FontStyle::Bold, .color = {0.106f, 0.106f, 0.122f, 1}, .pivot = {0.5f, 0.5f}};
}
}  // namespace

Vec2 badgeSize(const RenderQueue& q, float size) {
    const Vec2 text = q.measureText("Ad", badgeStyle(size));
    // At size 20 the text counts as at least 20 wide and gets 12 of padding, so the badge is at
    // least 32 by 25.
    return {std::max(text.x, size) + size * 0.6f, size * 1.25f};
}

void badge(RenderQueue& q, Vec2 left, float size) {
    const Vec2 s = badgeSize(q, size);
    q.quad({left.x, left.y - s.y / 2, s.x, s.y}, {1.0f, 0.82f, 0.4f, 1});
    q.text("Ad", {left.x + s.x / 2, left.y}, badgeStyle(size));
}

void shadowedText(RenderQueue& q, std::string_view text, Vec2 at, const TextStyle& style) {
    TextStyle shadow = style;
    // Scaled by the text's own alpha, so a half-transparent label gets a shadow of 0.275.
    shadow.color = {0, 0, 0, 0.55f * style.color.a};
    const float off = std::max(1.0f, style.size * 0.05f);
    q.text(text, {at.x + off, at.y - off}, shadow);
    q.text(text, at, style);
}

}  // namespace sy::overlay
