// An image: a sprite stretched over its rectangle, or, without a sprite, a plain or rounded
// rectangle of its colour (buttons are rounded rectangles: cornerRadius in canvas units, drawn
// from a smooth texture made in code, so corners stay round at any size). The fill amount
// shows part of the image: horizontal and vertical fills cut it along one axis from fillOrigin,
// a radial fill sweeps from the top (12 o'clock), clockwise unless told otherwise.
#pragma once

#include <utility>
#include <vector>

#include "platform/core/Assets.h"
#include "platform/render/Sprite.h"
#include "platform/ui/UiGraphic.h"

namespace sy {

template <class>
class TypeBuilder;

enum class FillMethod { None, Horizontal, Vertical, Radial };
std::vector<std::pair<FillMethod, const char*>> enumNames(FillMethod);

class UiImage : public UiGraphic {
public:
    AssetRef<Sprite> sprite;       // may be empty: a plain (or rounded) rectangle
    float cornerRadius = 0;        // rounded corners when there is no sprite, canvas units
    bool preserveAspect = false;   // fit the sprite inside the rectangle without stretching
    FillMethod fillMethod = FillMethod::None;
    float fillAmount = 1;          // 0..1; kept in range by setFillAmount and when drawn
    int fillOrigin = 0;            // Horizontal: 0 left, 1 right; Vertical: 0 bottom, 1 top
    bool fillClockwise = true;     // Radial

    static void reflect(TypeBuilder<UiImage>& t);

    // Clamps to 0..1 (NaN counts as 0).
    void setFillAmount(float amount);
    void SetFillAmount(float amount) { setFillAmount(amount); }

    void drawUi(UiDrawContext& context) override;
};

}  // namespace sy
