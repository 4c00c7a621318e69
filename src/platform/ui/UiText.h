// A text label: UTF-8 text in DejaVu Sans or Sans Bold, placed in its rectangle by alignment,
// wrapped at the rectangle's width, white with a dark drop shadow unless told otherwise.
// Labels are decorations by default (raycastTarget off), so a tap on a button's label still
// reaches the button and a score label does not block the game.
#pragma once

#include <utility>
#include <vector>

#include <string>

#include "platform/ui/UiGraphic.h"

namespace sy {

template <class>
class TypeBuilder;

enum class UiFont { Sans, SansBold };
enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight,
                        LowerLeft, LowerCenter, LowerRight };
std::vector<std::pair<UiFont, const char*>> enumNames(UiFont);
std::vector<std::pair<TextAnchor, const char*>> enumNames(TextAnchor);

class UiText : public UiGraphic {
public:
    std::string text;
    UiFont font = UiFont::Sans;
    float fontSize = 32;            // line height, canvas units
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool wrap = true;               // wrap words at the rectangle's width
    bool shadow = true;
    Color shadowColor{0.06f, 0.06f, 0.08f, 0.75f};

    UiText() { raycastTarget = false; }
    static void reflect(TypeBuilder<UiText>& t);

    void setText(std::string t) { text = std::move(t); }
    void SetText(const std::string& t) { text = t; }

    void drawUi(UiDrawContext& context) override;
};

}  // namespace sy
