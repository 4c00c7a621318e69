/*
 * Turns pointer positions and pad steps into a value, and draws the track, fill and handle from
 * it. New values pass through constrain(), whether they come from valueAt(), step() or a setter;
 * only setValue() fires the event. Drawing reads the value back through normalizedValue(), with
 * the same half-height inset at each end that valueAt() uses, so the handle sits where the pointer
 * put it.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Reflect.h"
#include "platform/render/RenderQueue.h"
#include "platform/ui/UiShapes.h"

namespace sy {

void Slider::reflect(TypeBuilder<Slider>& t) {
    t.field("color", &Slider::color);
    t.field("raycastTarget", &Slider::raycastTarget);
    t.field("minValue", &Slider::minValue);
    t.field("maxValue", &Slider::maxValue);
    t.field("value", &Slider::value);
    t.field("wholeNumbers", &Slider::wholeNumbers);
    t.field("interactable", &Slider::interactable);
    t.field("onValueChanged", &Slider::onValueChanged);
    t.field("backgroundColor", &Slider::backgroundColor);
    t.field("handleColor", &Slider::handleColor);
    t.op("SetValue", &Slider::SetValue);
}

float Slider::constrain(float v) const {
    // minValue may be the larger one, and std::clamp needs its bounds in order.
    const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    // A NaN or infinite input yields the current value, so setValue() sees no change and fires
    // nothing.
    if (!std::isfinite(v)) return value;
    v = std::clamp(v, lo, hi);
    if (wholeNumbers) v = std::round(v);
    return v;
}

void Slider::setValue(float v) {
    const float next = constrain(v);
    if (next == value) return;
    // Stored before the event fires, so a handler that reads the slider sees the new value.
    value = next;
    onValueChanged.invoke(value);
}

void Slider::setValueWithoutNotify(float v) { value = constrain(v); }

void Slider::step(int direction) {
    if (direction == 0) return;
    const float range = std::abs(maxValue - minValue);
    const float amount = wholeNumbers ? 1.0f : range / 10;
    // Ranges run either way; right always moves toward maxValue.
    const float toMax = maxValue >= minValue ? 1.0f : -1.0f;
    // With minValue 10, maxValue 0, whole numbers and value 4, a step right adds 1 * 1 * -1 and
    // gives 3.
    setValue(value + float(direction > 0 ? 1 : -1) * amount * toMax);
}

float Slider::normalizedValue() const {
    // An empty range would divide by zero below; the handle rests at the left end instead.
    if (maxValue == minValue) return 0;
    return std::clamp((value - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

// The handle's centre travels from half a height in from the left end to half a height in from
// the right end, so the handle never leaves the rectangle.
float Slider::valueAt(Vec2 local, Vec2 rectMin, Vec2 rectMax) const {
    const float h = rectMax.y - rectMin.y;
    const float travel = (rectMax.x - rectMin.x) - h;
    // A rectangle 200 wide and 20 high has a travel of 180, so a point 100 from the left gives
    // (100 - 10) / 180 = 0.5. Without any travel the middle of the range is used.
    const float t = travel > 0 ? std::clamp((local.x - (rectMin.x + h / 2)) / travel, 0.0f, 1.0f) : 0.5f;
    return constrain(minValue + (maxValue - minValue) * t);
}

void Slider::drawUi(UiDrawContext& c) {
    const float h = c.max.y - c.min.y;
    const float cy = (c.min.y + c.max.y) / 2;
    const float track = h * 0.36f;
    // The max keeps the right end from falling left of the left one when the rectangle is narrower
    // than it is high.
    const float left = c.min.x + h / 2, right = std::max(left, c.max.x - h / 2);
    const float knobX = left + (right - left) * normalizedValue();
    const Color tint = interactable ? c.tint : tinted(c.tint, {0.62f, 0.62f, 0.65f, 0.55f});
    ui::drawRounded(c.queue, {c.min.x + h / 2 - track / 2, cy - track / 2}, {c.max.x - h / 2 + track / 2, cy + track / 2},
                    track / 2, tinted(backgroundColor, tint));
    ui::drawRounded(c.queue, {c.min.x + h / 2 - track / 2, cy - track / 2}, {knobX, cy + track / 2}, track / 2,
                    tinted(color, tint));
    const float knob = h * 0.45f;
    const float drop = h * 0.05f;
    ui::drawRounded(c.queue, {knobX - knob, cy - knob - drop}, {knobX + knob, cy + knob - drop}, knob,
                    tinted({0, 0, 0, 0.3f}, tint));
    ui::drawRounded(c.queue, {knobX - knob, cy - knob}, {knobX + knob, cy + knob}, knob, tinted(handleColor, tint));
}

}  // namespace sy
