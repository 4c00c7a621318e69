// Input state for one frame: pointers by id (the mouse or the first finger is pointer 0, further
// fingers 1, 2, ...), the mouse wheel and right button, keys, the buttons of game pads and the
// two axes (keys, or a pad's stick forcing them). Sources
// (the SDL event pump, a replay file, tests) feed it; game code reads it through input().
// Pointer positions are pixels with the origin at the bottom-left, y up.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "platform/core/Math.h"

namespace sy {

enum class Key : int {
    Unknown = 0,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Num0, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
    Space, Enter, Escape, Backspace, Tab, Left, Right, Up, Down, LeftShift, LeftAlt, LeftCtrl, F11,
    Count
};
// "A".."Z", "0".."9", "Space", "Enter", "Escape", "Left", ...; Key::Unknown for other names.
Key keyFromName(std::string_view name);
const char* keyName(Key key);

// The buttons of a game pad, by position on an Xbox-style layout (A is the bottom face button).
// Any connected pad presses the same state: the game is for one player.
enum class PadButton : int { A, B, X, Y, LeftShoulder, RightShoulder, Back, Start, DpadUp, DpadDown, DpadLeft, DpadRight, Count };
// "A", "B", "X", "Y", "LeftShoulder", "RightShoulder", "Back", "Start", "DpadUp", ...;
// PadButton::Count for other names.
PadButton padButtonFromName(std::string_view name);
const char* padButtonName(PadButton button);
// The key a pad button stands in for where the game reads keys (A jumps as Space does, B and
// Start close what Escape closes), or Key::Unknown. The d-pad stands in for no key: it moves the
// menu focus, and the stick walks.
Key keyOfPadButton(PadButton button);

// One change fed into the input state: what a source saw, and what a replay file stores.
struct InputEvent {
    enum class Kind {
        PointerDown, PointerMove, PointerUp,  // pointer `pointer` at `position`
        RightDown, RightUp,                   // the mouse's right button at `position`
        Wheel,                                // `value` notches, positive away from the player
        KeyDown, KeyUp,                       // `key`
        Axis,                                 // raw `axis` forced to `value` (a pad's stick, replays)
        PadDown, PadUp                        // `padButton` of a game pad
    };
    Kind kind = Kind::PointerDown;
    int pointer = 0;
    Vec2 position{0, 0};
    Key key = Key::Unknown;
    std::string axis;
    float value = 0;
    PadButton padButton = PadButton::A;
};

// The kind of device the player touched last; the UI shows its pad prompts (the focus ring) only
// while that is a pad.
enum class InputDevice { Pointer, Pad };

class Input {
public:
    // Pointer ids run from 0 to kMaxPointers - 1; other ids read as never pressed.
    static constexpr int kMaxPointers = 10;

    // --- read by game code ---
    // Without an id: pointer 0, the mouse or the first finger (the primary pointer).
    bool pointerWentDown(int id = 0) const { return pointer(id).down; }
    bool pointerHeld(int id = 0) const { return pointer(id).held; }
    bool pointerWentUp(int id = 0) const { return pointer(id).up; }
    Vec2 pointerPosition(int id = 0) const { return pointer(id).position; }
    // How many pointers are held now (two for a pinch).
    int pointersHeld() const;

    // The right mouse button; its position is the mouse's, pointer 0's.
    bool rightButtonWentDown() const { return right_.down; }
    bool rightButtonHeld() const { return right_.held; }
    bool rightButtonWentUp() const { return right_.up; }
    // Wheel notches turned this frame, positive away from the player (scroll up).
    float wheel() const { return wheel_; }

    bool keyWentDown(Key k) const { return keys_[idx(k)].down; }
    bool keyHeld(Key k) const { return keys_[idx(k)].held; }
    bool keyWentUp(Key k) const { return keys_[idx(k)].up; }

    // A pad button also presses the key it stands in for (keyOfPadButton), so code that reads
    // that key answers the pad too.
    bool padButtonWentDown(PadButton b) const { return pad(b).down; }
    bool padButtonHeld(PadButton b) const { return pad(b).held; }
    bool padButtonWentUp(PadButton b) const { return pad(b).up; }
    InputDevice lastDevice() const { return lastDevice_; }

    // "Horizontal" (left/right arrows, A/D) and "Vertical" (down/up arrows, S/W), in -1..1.
    // The smoothed value moves toward the raw one at a fixed rate, as thumb sticks feel.
    float axis(std::string_view name) const;
    float axisRaw(std::string_view name) const;

    // An overlay drawn over the game (the promotion pop-up) takes a press for itself: from now
    // until that pointer is released nobody reads it as down, held or up. Overlays claim in
    // their input step, which runs before the physics' and the UI's.
    void claimPress(int id = 0);

    // --- fed by sources ---
    // Clears the went-down/went-up edges and the wheel; call once at the start of each frame's
    // input step.
    void beginFrame();
    // Every feed goes through apply(); the calls below are shorthands for it.
    void apply(const InputEvent& event);
    void pointerPress(Vec2 pixels, int id = 0);
    void pointerMove(Vec2 pixels, int id = 0);
    void pointerRelease(Vec2 pixels, int id = 0);
    void rightButtonPress(Vec2 pixels);
    void rightButtonRelease(Vec2 pixels);
    void wheelScroll(float notches);
    void keyPress(Key k);
    void keyRelease(Key k);
    void padButtonPress(PadButton b);
    void padButtonRelease(PadButton b);
    // Forces an axis to a raw value (replays); NaN hands it back to the keys.
    void setAxisOverride(std::string_view name, float value);
    // Sees every event that changes the state, in the order applied (a recording); a move to
    // where the pointer already is changes nothing and is not passed on. Empty: none.
    void setObserver(std::function<void(const InputEvent&)> observer) { observer_ = std::move(observer); }
    // Moves the smoothed axes toward the raw ones; dt in seconds (unscaled).
    void updateAxes(float dt);
    void reset();

private:
    struct KeyState {
        bool down = false, held = false, up = false;
    };
    struct PointerState {
        bool down = false, held = false, up = false;
        bool claimed = false;  // the press in progress belongs to an overlay
        Vec2 position{0, 0};
    };
    static size_t idx(Key k) { return static_cast<size_t>(k); }
    const PointerState& pointer(int id) const;
    const KeyState& pad(PadButton b) const;
    static void press(KeyState& s);
    static void release(KeyState& s);
    float rawHorizontal() const;
    float rawVertical() const;

    std::array<PointerState, kMaxPointers> pointers_{};
    KeyState right_{};
    float wheel_ = 0;
    std::array<KeyState, static_cast<size_t>(Key::Count)> keys_{};
    std::array<KeyState, static_cast<size_t>(PadButton::Count)> pads_{};
    InputDevice lastDevice_ = InputDevice::Pointer;
    float smoothH_ = 0, smoothV_ = 0;
    float overrideH_ = 0, overrideV_ = 0;
    bool hasOverrideH_ = false, hasOverrideV_ = false;
    std::function<void(const InputEvent&)> observer_;
};

// The process-wide input state.
Input& input();

}  // namespace sy
