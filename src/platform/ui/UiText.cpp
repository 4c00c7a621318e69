/*
 * Fits a label's text to its rectangle and queues it for drawing, with an optional drop shadow.
 * Measuring and drawing both build their style through styleAt, so the block that was measured
 * wraps just like the one that is drawn. drawUi asks shownFontSize for the size when shrinking is
 * on, and shownBlockSize goes through the same function, so both agree on it. The latest fitting
 * is kept in the mutable fitted_, which lets these const methods skip measuring while nothing has
 * changed.
 */
#include "platform/ui/UiText.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Reflect.h"
#include "platform/render/GlyphAtlas.h"
#include "platform/render/RenderQueue.h"

namespace sy {

std::vector<std::pair<UiFont, const char*>> enumNames(UiFont) {
    return {{UiFont::Sans, "Sans"}, {UiFont::SansBold, "SansBold"}};
}

std::vector<std::pair<TextAnchor, const char*>> enumNames(TextAnchor) {
    return {{TextAnchor::UpperLeft, "UpperLeft"},     {TextAnchor::UpperCenter, "UpperCenter"},
            {TextAnchor::UpperRight, "UpperRight"},   {TextAnchor::MiddleLeft, "MiddleLeft"},
            {TextAnchor::MiddleCenter, "MiddleCenter"}, {TextAnchor::MiddleRight, "MiddleRight"},
            {TextAnchor::LowerLeft, "LowerLeft"},     {TextAnchor::LowerCenter, "LowerCenter"},
            {TextAnchor::LowerRight, "LowerRight"}};
}

void UiText::reflect(TypeBuilder<UiText>& t) {
    t.field("text", &UiText::text);
    t.field("font", &UiText::font);
    t.field("fontSize", &UiText::fontSize);
    t.field("color", &UiText::color);
    t.field("alignment", &UiText::alignment);
    t.field("wrap", &UiText::wrap);
    t.field("shadow", &UiText::shadow);
    t.field("shadowColor", &UiText::shadowColor);
    t.field("shrinkToFit", &UiText::shrinkToFit);
    t.field("minFontSize", &UiText::minFontSize);
    t.field("raycastTarget", &UiText::raycastTarget);
    t.op("SetText", &UiText::SetText);
}

namespace {

// A wrapWidth of 0 stands for no wrapping; a negative rectangle width is raised to 0 as well.
TextStyle styleAt(UiFont font, float size, bool wrap, Vec2 rect) {
    TextStyle style;
    style.size = size;
    style.font = font == UiFont::SansBold ? FontStyle::Bold : FontStyle::Regular;
    style.wrapWidth = wrap ? std::max(0.0f, rect.x) : 0.0f;
    return style;
}

// The 0.01 slack keeps rounding in the measured block from forcing another shrink step.
bool inside(Vec2 block, Vec2 rect) { return block.x <= rect.x + 0.01f && block.y <= rect.y + 0.01f; }

}  // namespace

float UiText::shownFontSize(Vec2 rect, float pixelsPerUnit) const {
    if (!shrinkToFit || text.empty() || !(fontSize > 0) || !(pixelsPerUnit > 0)) return fontSize;
    Fitted& f = fitted_;
    // Every input of the fitting is compared, so a new one must be added here and to Fitted or
    // stale sizes will be returned. The initial cache cannot match, because its text is empty and
    // empty text has already returned.
    if (f.text == text && f.rect == rect && f.pixelsPerUnit == pixelsPerUnit && f.fontSize == fontSize &&
        f.minFontSize == minFontSize && f.font == font && f.wrap == wrap)
        return f.size;
    const float floor = std::clamp(std::isfinite(minFontSize) ? minFontSize : fontSize, 1.0f, fontSize);
    GlyphAtlas& atlas = GlyphAtlas::instance();
    float size = fontSize;
    // Glyphs are rasterised at whole pixel sizes and wrapped lines break anew at each size, so a
    // block does not shrink exactly in proportion: step down by the overshoot (at least 2 %) and
    // measure again until the block fits or the floor is reached.
    for (int step = 0; step < 24; ++step) {
        const Vec2 block = atlas.measure(text, styleAt(font, size, wrap, rect), pixelsPerUnit);
        // At the floor the loop stops even if the block still sticks out.
        if (inside(block, rect) || size <= floor) break;
        float ratio = 0.98f;
        if (block.x > rect.x && block.x > 0) ratio = std::min(ratio, rect.x / block.x);
        if (block.y > rect.y && block.y > 0) ratio = std::min(ratio, rect.y / block.y);
        // A block 120 wide in a rectangle 100 wide gives a ratio of 0.83, so size 32 becomes about
        // 26.7 and is measured again. One step never goes below half the size, since rewrapping
        // may make the block fit much sooner.
        size = std::max(floor, size * std::max(ratio, 0.5f));
    }
    f = {text, rect, pixelsPerUnit, fontSize, minFontSize, font, wrap, size};
    return size;
}

Vec2 UiText::shownBlockSize(Vec2 rect, float pixelsPerUnit) const {
    if (text.empty() || !(fontSize > 0) || !(pixelsPerUnit > 0)) return {0, 0};
    return GlyphAtlas::instance().measure(text, styleAt(font, shownFontSize(rect, pixelsPerUnit), wrap, rect),
                                          pixelsPerUnit);
}

void UiText::drawUi(UiDrawContext& c) {
    if (text.empty() || !(fontSize > 0)) return;
    // Relies on the enumerators running row by row, three to a row: MiddleRight is 5, so column 2
    // and row 1, giving fx 1 and fy 0.5.
    const int a = int(alignment);
    const int column = a % 3;      // 0 left, 1 centre, 2 right
    const int row = a / 3;         // 0 upper, 1 middle, 2 lower
    // y grows upwards, so the upper row maps to 1, the top edge.
    const float fx = column * 0.5f, fy = 1.0f - row * 0.5f;
    const Vec2 rect = c.max - c.min;
    TextStyle style = styleAt(font, shrinkToFit ? shownFontSize(rect, c.queue.transform().scale()) : fontSize, wrap, rect);
    style.align = column == 0 ? TextAlign::Left : column == 1 ? TextAlign::Center : TextAlign::Right;
    style.pivot = {fx, fy};
    // The same fractions serve as pivot and as anchor point, so the block's matching corner, edge
    // or centre sits on the rectangle's.
    const Vec2 at{c.min.x + (c.max.x - c.min.x) * fx, c.min.y + (c.max.y - c.min.y) * fy};
    if (shadow) {
        // At size 32 the shadow is 1.92 units off; small text keeps at least 1 unit.
        const float off = std::max(1.0f, style.size * 0.06f);
        // Only alpha is passed on, so the shadow fades with the label but does not take on its
        // colour. It is queued before the text, which must cover it.
        style.color = tinted(shadowColor, {1, 1, 1, color.a * c.tint.a});
        c.queue.text(text, at + Vec2(off, -off), style);
    }
    style.color = tinted(color, c.tint);
    c.queue.text(text, at, style);
}

}  // namespace sy
