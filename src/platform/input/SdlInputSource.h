// The live input source: turns SDL events into the Input state. The mouse's left button is
// pointer 0; a finger on a touch screen takes pointer 0 when the mouse button is up and no other
// finger has it, else the lowest free id from 1 (two fingers down: a pinch); fingers beyond the
// last id are ignored. The wheel and the right button are events of their own. Positions are
// converted to pixels of the drawable with the origin at the bottom-left, y up. Keys map to
// sy::Key (others ignored).
// Window events (close, resize, focus) are reported to the caller, who owns the window. Losing
// focus lets go of held keys and the pointer, whose releases the other window receives.
#pragma once

#include <array>
#include <cstdint>

#include "platform/core/Math.h"

union SDL_Event;

namespace sy {

class Input;
enum class Key : int;

class SdlInputSource {
public:
    // What a window event asked for; the window acts on it.
    struct WindowEvents {
        bool quit = false;
        bool resized = false;
        bool focusGained = false;
        bool focusLost = false;
        bool toggleFullscreen = false;  // F11 or Alt+Enter went down
        bool enteredBackground = false; // a phone put the app in the background
    };

    // The drawable's size in pixels and the window's logical size (mouse events come in
    // logical coordinates; they are scaled to pixels on a high-DPI screen).
    void setSizes(int pixelWidth, int pixelHeight, int logicalWidth, int logicalHeight);

    // Feeds one event into `input`; window events go to `out`.
    void handle(const SDL_Event& event, Input& input, WindowEvents& out);
    // Pumps every pending SDL event through handle().
    WindowEvents pumpAll(Input& input);

    // The sy::Key of an SDL keycode (SDL_Keycode), or Key::Unknown.
    static Key keyFromSdl(std::int32_t sdlKeycode);

    // Lets go of every held key, pointer and button (focus moved to another window, which gets
    // the releases).
    void releaseEverything(Input& input);

private:
    static constexpr int kPointers = 10;  // Input::kMaxPointers, without including it here

    Vec2 fromLogical(float x, float y) const;
    Vec2 fromNormalised(float x, float y) const;
    // The pointer id a finger holds, or -1.
    int pointerOfFinger(std::int64_t fingerId) const;
    int freePointerForFinger() const;

    int pixelW_ = 1280, pixelH_ = 720, logicalW_ = 1280, logicalH_ = 720;
    // fingers_[id]: the SDL finger holding pointer id while fingerHeld_[id].
    std::array<std::int64_t, kPointers> fingers_{};
    std::array<bool, kPointers> fingerHeld_{};
    bool mouseDown_ = false;
    bool rightDown_ = false;
};

}  // namespace sy
