#include "platform/ui/UiText.h"

#include <algorithm>

#include "platform/core/Reflect.h"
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
    t.field("raycastTarget", &UiText::raycastTarget);
    t.op("SetText", &UiText::SetText);
}

void UiText::drawUi(UiDrawContext& c) {
    if (text.empty() || !(fontSize > 0)) return;
    const int a = int(alignment);
    const int column = a % 3;      // 0 left, 1 centre, 2 right
    const int row = a / 3;         // 0 upper, 1 middle, 2 lower
    const float fx = column * 0.5f, fy = 1.0f - row * 0.5f;
    TextStyle style;
    style.size = fontSize;
    style.font = font == UiFont::SansBold ? FontStyle::Bold : FontStyle::Regular;
    style.align = column == 0 ? TextAlign::Left : column == 1 ? TextAlign::Center : TextAlign::Right;
    style.pivot = {fx, fy};
    style.wrapWidth = wrap ? std::max(0.0f, c.max.x - c.min.x) : 0.0f;
    const Vec2 at{c.min.x + (c.max.x - c.min.x) * fx, c.min.y + (c.max.y - c.min.y) * fy};
    if (shadow) {
        const float off = std::max(1.0f, fontSize * 0.06f);
        style.color = tinted(shadowColor, {1, 1, 1, color.a * c.tint.a});
        c.queue.text(text, at + Vec2(off, -off), style);
    }
    style.color = tinted(color, c.tint);
    c.queue.text(text, at, style);
}

}  // namespace sy
