// Menu navigation with a game pad: a focus that the d-pad (and, once the focus shows, the left
// stick) moves between the buttons of the panel on top, by where they sit on the screen. The
// panel is the topmost screen canvas with an interactable button that a press at its centre
// would reach (so a panel open over others in one canvas hides theirs). A clicks the focused
// button, B or Back clicks the panel's back button (one named Back... or Close...) if it has
// one. The focus exists only once the d-pad has moved it, so a pad that walks with the stick
// and jumps with A never clicks a button by accident; it shows (a ring around the button) only
// while the pad is the device the player touched last. When the panel on top changes (a pop-up
// opens or closes), the focus moves to its top-left button.
#pragma once

#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace sy {

class Button;
class Input;
class RenderQueue;

class PadFocus {
public:
    // Out of line: Ref<Button> needs the whole Button, which this light header leaves out.
    PadFocus();
    ~PadFocus();
    PadFocus(const PadFocus&) = delete;
    PadFocus& operator=(const PadFocus&) = delete;

    // Reads the pad in the UI system's input step; the buttons to click are appended to `clicks`.
    void update(const Input& in, std::vector<Ref<Button>>& clicks);
    // Draws the ring in the screen pass (pixels, origin bottom-left), if it shows.
    void draw(RenderQueue& queue, const Input& in) const;
    // Drops the focus until the pad moves it again.
    void forget();

    // The focused button, or nullptr.
    Button* focused() const;
    bool ringShows(const Input& in) const;

private:
    Ref<Button> focus_;
    bool armed_ = false;      // the pad moved the focus since the pointer was last used
    Vec2 stickDirection_{0, 0};  // where the stick pointed last frame, in whole steps
};

}  // namespace sy
