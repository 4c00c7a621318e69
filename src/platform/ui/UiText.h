// A text label: UTF-8 text in DejaVu Sans or Sans Bold, placed in its rectangle by alignment,
// wrapped at the rectangle's width, white with a dark drop shadow unless told otherwise.
// A label may shrink its text to fit its rectangle (shrinkToFit): it is then drawn at the largest
// size up to fontSize, and no smaller than minFontSize, at which the laid-out block lies inside
// the rectangle, so a button's caption keeps to its button on a narrow screen or at a large UI
// scale. Off by default: other labels keep their size and may run past their rectangles.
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
    bool shrinkToFit = false;
    float minFontSize = 14;         // canvas units; shrinkToFit goes no smaller

    UiText() { raycastTarget = false; }
    static void reflect(TypeBuilder<UiText>& t);

    void setText(std::string t) { text = std::move(t); }
    void SetText(const std::string& t) { text = t; }

    void drawUi(UiDrawContext& context) override;

    // The size the text is drawn at in a rectangle of `rect` (drawing units) whose glyphs are
    // rasterised at `pixelsPerUnit` pixels per unit: fontSize, or less while shrinking to fit.
    float shownFontSize(Vec2 rect, float pixelsPerUnit) const;
    // The laid-out block at that size (wrapped as drawn), in drawing units.
    Vec2 shownBlockSize(Vec2 rect, float pixelsPerUnit) const;

private:
    // The latest fitting, kept while the text, its rectangle and its size stay the same.
    struct Fitted {
        std::string text;
        Vec2 rect{-1, -1};
        float pixelsPerUnit = 0, fontSize = 0, minFontSize = 0;
        UiFont font = UiFont::Sans;
        bool wrap = true;
        float size = 0;
    };
    mutable Fitted fitted_;
};

}  // namespace sy
