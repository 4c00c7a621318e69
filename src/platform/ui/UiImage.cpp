/*
 * Draws an image as a sprite, a rounded rectangle or a plain one, in that order of preference.
 * drawUi() first settles the rectangle, then works out the fill regions from it, and submits the
 * chosen shape with those regions. All three shapes therefore share the same fill and tint
 * handling.
 */
#include "platform/ui/UiImage.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Reflect.h"
#include "platform/render/RenderQueue.h"
#include "platform/ui/UiShapes.h"

namespace sy {

// The unnamed argument only selects this overload by its type; its value is ignored.
std::vector<std::pair<FillMethod, const char*>> enumNames(FillMethod) {
    return {{FillMethod::None, "None"},
            {FillMethod::Horizontal, "Horizontal"},
            {FillMethod::Vertical, "Vertical"},
            {FillMethod::Radial, "Radial"}};
}

void UiImage::reflect(TypeBuilder<UiImage>& t) {
    t.field("sprite", &UiImage::sprite);
    t.field("color", &UiImage::color);
    t.field("raycastTarget", &UiImage::raycastTarget);
    t.field("cornerRadius", &UiImage::cornerRadius);
    t.field("preserveAspect", &UiImage::preserveAspect);
    t.field("fillMethod", &UiImage::fillMethod);
    t.field("fillAmount", &UiImage::fillAmount);
    t.field("fillOrigin", &UiImage::fillOrigin);
    t.field("fillClockwise", &UiImage::fillClockwise);
    t.op("SetFillAmount", &UiImage::SetFillAmount);
}

void UiImage::setFillAmount(float amount) { fillAmount = std::isfinite(amount) ? std::clamp(amount, 0.0f, 1.0f) : 0.0f; }

void UiImage::drawUi(UiDrawContext& c) {
    Vec2 min = c.min, max = c.max;
    const Sprite* s = sprite.get();
    // The height check guards the division below.
    if (s && preserveAspect && s->pixelHeight() > 0) {
        const float aspect = float(s->pixelWidth()) / float(s->pixelHeight());
        const Vec2 size = max - min, centre = (min + max) * 0.5f;
        Vec2 fit = size;
        // A square sprite in a 200 by 100 rectangle has aspect 1; 200 > 100, so the width shrinks
        // to 100 and the height stays.
        if (size.x > size.y * aspect) fit.x = size.y * aspect;
        else fit.y = size.x / aspect;
        min = centre - fit * 0.5f;
        max = centre + fit * 0.5f;
    }
    // fillAmount is a public field that can be written without setFillAmount(), so it is checked
    // again here.
    const float amount = std::isfinite(fillAmount) ? std::clamp(fillAmount, 0.0f, 1.0f) : 0.0f;
    // Uses the fitted min and max, so a half fill cuts the visible sprite in half, not the full
    // rectangle.
    const auto regions = ui::fillRegions(fillMethod, amount, fillOrigin, fillClockwise, min, max);
    const Color tint = tinted(color, c.tint);
    if (s) {
        ui::submit(c.queue, s->texture.get(), {ui::quadPiece(min, max)}, regions, tint);
    } else if (cornerRadius > 0) {
        ui::submit(c.queue, &ui::roundedTexture(), ui::roundedPieces(min, max, cornerRadius), regions, tint);
    } else {
        const Vec2 white = c.queue.whiteUv();
        ui::submit(c.queue, &c.queue.atlas(), {ui::quadPiece(min, max)}, regions, tint, &white);
    }
}

}  // namespace sy
