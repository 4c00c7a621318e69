/*
 * Holds a UI rectangle's placement, lays the landscape values over it when asked, and keeps the
 * numbers the layout pass writes back. A walk calls placed, then setLayout, so the stored map and
 * corners are as old as the last walk that reached the object. screenCorners does not read them:
 * it works out the parent chain afresh on each call.
 */
#include "platform/ui/UiRect.h"

#include "platform/core/Reflect.h"
#include "platform/ui/UiLayout.h"

namespace sy {

void UiPlacement::reflectRecord(FieldList<UiPlacement>& f) {
    f.add("anchorMin", &UiPlacement::anchorMin);
    f.add("anchorMax", &UiPlacement::anchorMax);
    f.add("pivot", &UiPlacement::pivot);
    f.add("size", &UiPlacement::size);
    f.add("offset", &UiPlacement::offset);
}

void UiRect::reflect(TypeBuilder<UiRect>& t) {
    t.field("anchorMin", &UiRect::anchorMin);
    t.field("anchorMax", &UiRect::anchorMax);
    t.field("pivot", &UiRect::pivot);
    t.field("size", &UiRect::size);
    t.field("offset", &UiRect::offset);
    t.field("fitInParent", &UiRect::fitInParent);
    t.field("landscape", &UiRect::landscape);
    t.op("SetActive", &UiRect::SetActive);
    t.op("Show", &UiRect::Show);
    t.op("Hide", &UiRect::Hide);
    t.op("Toggle", &UiRect::Toggle);
}

// The fallback is value by value: a landscape record that sets only offset still takes its
// anchors, pivot and size from the upright placement.
UiRect::Placed UiRect::placed(bool landscapeCanvas) const {
    if (!landscapeCanvas) return {anchorMin, anchorMax, pivot, size, offset};
    const UiPlacement& l = landscape;
    return {l.anchorMin.value_or(anchorMin), l.anchorMax.value_or(anchorMax), l.pivot.value_or(pivot),
            l.size.value_or(size), l.offset.value_or(offset)};
}

void UiRect::SetActive(bool active) { object().setActive(active); }
void UiRect::Toggle() { object().setActive(!object().activeSelf()); }

void UiRect::setLayout(const Affine2& toCanvas, Vec2 min, Vec2 max, const Canvas* canvas) {
    toCanvas_ = toCanvas;
    min_ = min;
    max_ = max;
    canvas_ = canvas;
}

void UiRect::screenCorners(Vec2 out[4]) const {
    Affine2 toScreen;
    Vec2 min, max;
    // With no root canvas above the object, or a world canvas and no main camera, there is no map
    // to the screen, so the caller gets four zero points.
    if (!ui::screenFrame(object(), ui::screenSize(), toScreen, min, max)) {
        for (int i = 0; i < 4; ++i) out[i] = {0, 0};
        return;
    }
    out[0] = toScreen.apply(min);
    out[1] = toScreen.apply({max.x, min.y});
    out[2] = toScreen.apply(max);
    out[3] = toScreen.apply({min.x, max.y});
}

}  // namespace sy
