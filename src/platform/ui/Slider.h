// A slider: a value between minValue and maxValue that the player drags along the slider's
// rectangle (left is minValue). Drawn as a rounded track, a filled part in `color` and a round
// handle. A change, by the pointer or by setValue, fires onValueChanged with the new value as
// its dynamic argument; pointer changes fire in the UI step of the frame (after updates).
#pragma once

#include "platform/core/EventList.h"
#include "platform/ui/UiGraphic.h"

namespace sy {

template <class>
class TypeBuilder;

class Slider : public UiGraphic {
public:
    float minValue = 0;
    float maxValue = 1;
    float value = 0;
    bool wholeNumbers = false;
    bool interactable = true;
    EventList onValueChanged;
    Color backgroundColor{0.08f, 0.08f, 0.10f, 0.45f};
    Color handleColor{1, 1, 1, 1};

    Slider() { color = {0.30f, 0.75f, 0.35f, 1}; }
    static void reflect(TypeBuilder<Slider>& t);

    // Clamps (and rounds, for wholeNumbers) the value; fires onValueChanged if it changed.
    void setValue(float v);
    void SetValue(float v) { setValue(v); }
    void setValueWithoutNotify(float v);
    // A pad's left (-1) or right (+1) on a focused slider: a tenth of the range, or one for
    // whole numbers, through setValue.
    void step(int direction);
    // The value as 0..1 of the range.
    float normalizedValue() const;
    // The value at a point of the rectangle's own space (pivot origin).
    float valueAt(Vec2 local, Vec2 rectMin, Vec2 rectMax) const;

    void drawUi(UiDrawContext& context) override;

private:
    float constrain(float v) const;
};

}  // namespace sy
