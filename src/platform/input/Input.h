// Input state for one frame: the primary pointer (mouse or first touch), keys and the two
// keyboard axes. Sources (the SDL event pump, a replay file, tests) feed it; game code reads it
// through input(). Pointer positions are pixels with the origin at the bottom-left, y up.
#pragma once

#include <array>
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

class Input {
public:
    // --- read by game code ---
    bool pointerWentDown() const { return pointerDown_; }
    bool pointerHeld() const { return pointerHeld_; }
    bool pointerWentUp() const { return pointerUp_; }
    Vec2 pointerPosition() const { return pointerPos_; }

    bool keyWentDown(Key k) const { return keys_[idx(k)].down; }
    bool keyHeld(Key k) const { return keys_[idx(k)].held; }
    bool keyWentUp(Key k) const { return keys_[idx(k)].up; }

    // "Horizontal" (left/right arrows, A/D) and "Vertical" (down/up arrows, S/W), in -1..1.
    // The smoothed value moves toward the raw one at a fixed rate, as thumb sticks feel.
    float axis(std::string_view name) const;
    float axisRaw(std::string_view name) const;

    // --- fed by sources ---
    // Clears the went-down/went-up edges; call once at the start of each frame's input step.
    void beginFrame();
    void pointerPress(Vec2 pixels);
    void pointerMove(Vec2 pixels);
    void pointerRelease(Vec2 pixels);
    void keyPress(Key k);
    void keyRelease(Key k);
    // Forces an axis to a raw value (replays); NaN hands it back to the keys.
    void setAxisOverride(std::string_view name, float value);
    // Moves the smoothed axes toward the raw ones; dt in seconds (unscaled).
    void updateAxes(float dt);
    void reset();

private:
    struct KeyState {
        bool down = false, held = false, up = false;
    };
    static size_t idx(Key k) { return static_cast<size_t>(k); }
    float rawHorizontal() const;
    float rawVertical() const;

    bool pointerDown_ = false, pointerHeld_ = false, pointerUp_ = false;
    Vec2 pointerPos_{0, 0};
    std::array<KeyState, static_cast<size_t>(Key::Count)> keys_{};
    float smoothH_ = 0, smoothV_ = 0;
    float overrideH_ = 0, overrideV_ = 0;
    bool hasOverrideH_ = false, hasOverrideV_ = false;
};

// The process-wide input state.
Input& input();

}  // namespace sy
