// The live input source: turns SDL events into the Input state. The mouse's left button is
// pointer 0; a finger on a touch screen takes pointer 0 when the mouse button is up and no other
// finger has it, else the lowest free id from 1 (two fingers down: a pinch); fingers beyond the
// last id are ignored. The wheel and the right button are events of their own. Positions are
// converted to pixels of the drawable with the origin at the bottom-left, y up. Keys map to
// sy::Key (others ignored).
// Game pads (SDL's game controllers) open when plugged in and close when pulled out; every open
// pad feeds the one pad state. The left stick forces the "Horizontal"/"Vertical" axes outside a
// dead zone and hands them back to the keys inside it, in steps of 1/64 so a recording stores a
// change only when the stick really moved; buttons go in as pad-button events.
// Window events (close, resize, focus) are reported to the caller, who owns the window. Losing
// focus lets go of held keys and the pointer, whose releases the other window receives.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/core/Math.h"

union SDL_Event;
struct _SDL_GameController;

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

    SdlInputSource() = default;
    ~SdlInputSource();
    SdlInputSource(const SdlInputSource&) = delete;
    SdlInputSource& operator=(const SdlInputSource&) = delete;

    // The stick's travel, as a fraction of full tilt, read as resting (worn sticks drift).
    static constexpr float kStickDeadZone = 0.25f;

    // Feeds one event into `input`; window events go to `out`.
    void handle(const SDL_Event& event, Input& input, WindowEvents& out);
    // Pumps every pending SDL event through handle().
    WindowEvents pumpAll(Input& input);

    // The sy::Key of an SDL keycode (SDL_Keycode), or Key::Unknown.
    static Key keyFromSdl(std::int32_t sdlKeycode);

    // Lets go of every held key, pointer and button, and hands the axes back from the stick
    // (focus moved to another window, which gets the releases).
    void releaseEverything(Input& input);

    // Closes every open pad (before SDL's game-controller subsystem stops).
    void closePads();
    // How many game pads are open now.
    int padsConnected() const { return static_cast<int>(pads_.size()); }

private:
    static constexpr int kPointers = 10;  // Input::kMaxPointers, without including it here

    Vec2 fromLogical(float x, float y) const;
    Vec2 fromNormalised(float x, float y) const;
    // The pointer id a finger holds, or -1.
    int pointerOfFinger(std::int64_t fingerId) const;
    int freePointerForFinger() const;
    void openPad(int deviceIndex);
    void closePad(std::int32_t instanceId, Input& input);
    // Sends the stick's axes to `input` where they changed by a step.
    void feedStick(Input& input);
    void releasePad(Input& input);

    int pixelW_ = 1280, pixelH_ = 720, logicalW_ = 1280, logicalH_ = 720;
    // fingers_[id]: the SDL finger holding pointer id while fingerHeld_[id].
    std::array<std::int64_t, kPointers> fingers_{};
    std::array<bool, kPointers> fingerHeld_{};
    bool mouseDown_ = false;
    bool rightDown_ = false;
    struct Pad {
        std::int32_t instanceId;
        _SDL_GameController* controller;
    };
    std::vector<Pad> pads_;
    float stickX_ = 0, stickY_ = 0;  // the left stick, -1..1, y up
    // What the axes were last set to from the stick, in steps of 1/64; 0 while handed back.
    int sentH_ = 0, sentV_ = 0;
};

}  // namespace sy
