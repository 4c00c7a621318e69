// Menu navigation with a game pad: a focus that the d-pad (and, once the focus shows, the left
// stick) moves between the buttons and sliders of the panel on top, by where they sit on the
// screen. The panel is the topmost screen canvas with an interactable button or slider that a
// press at its centre would reach (so a panel open over others in one canvas hides theirs). A
// clicks the focused button, B or Back clicks the panel's back button (one named Back... or
// Close...) if it has one. On a slider, or on a button that is a choice (ChoiceStepper), left and
// right step it instead of moving the focus; up and down still move. The focus exists only once the d-pad has moved it, so a pad that walks with the stick
// and jumps with A never clicks a button by accident; it shows (a ring around the button) only
// while the pad is the device the player touched last. When the panel on top changes (a pop-up
// opens or closes), the focus moves to its control marked FocusFirst, else to its top-left
// control, passing over its Back or Close button when it has others. A panel open over part of its canvas (a child of the canvas drawn
// after the rest) keeps the focus to itself while it is open if it has a Back or Close button.
#pragma once

#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace sy {

class Button;
class Input;
class RenderQueue;
class SceneObject;

// A pad's left or right on a focused slider or choice, applied in the UI step.
struct PadStep {
    Ref<SceneObject> target;
    int direction = 0;  // -1 left, +1 right
};

class PadFocus {
public:
    // Out of line: Ref<Button> needs the whole Button, which this light header leaves out.
    PadFocus();
    ~PadFocus();
    PadFocus(const PadFocus&) = delete;
    PadFocus& operator=(const PadFocus&) = delete;

    // Reads the pad in the UI system's input step; the buttons to click are appended to `clicks`,
    // the sliders and choices to step to `steps`.
    void update(const Input& in, std::vector<Ref<Button>>& clicks, std::vector<PadStep>& steps);
    // Draws the ring in the screen pass (pixels, origin bottom-left), if it shows.
    void draw(RenderQueue& queue, const Input& in) const;
    // Drops the focus until the pad moves it again.
    void forget();

    // The focused button (nullptr when none, or on a slider), and the focused object.
    Button* focused() const;
    SceneObject* focusedObject() const { return focus_.get(); }
    bool ringShows(const Input& in) const;

private:
    Ref<SceneObject> focus_;
    bool armed_ = false;      // the pad moved the focus since the pointer was last used
    Vec2 stickDirection_{0, 0};  // where the stick pointed last frame, in whole steps
};

}  // namespace sy
