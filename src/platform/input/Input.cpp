#include "platform/input/Input.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace sy {
namespace {
constexpr const char* kNames[] = {
    "Unknown", "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R", "S",
    "T", "U", "V", "W", "X", "Y", "Z", "0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "Space", "Enter",
    "Escape", "Backspace", "Tab", "Left", "Right", "Up", "Down", "LeftShift", "LeftAlt", "LeftCtrl", "F11"};
static_assert(std::size(kNames) == static_cast<size_t>(Key::Count));

// Units per second at which a smoothed axis follows its keys (reaches full tilt in 1/3 s).
constexpr float kAxisSensitivity = 3.0f;
}  // namespace

Key keyFromName(std::string_view name) {
    for (size_t i = 1; i < std::size(kNames); ++i)
        if (name == kNames[i]) return static_cast<Key>(i);
    return Key::Unknown;
}

const char* keyName(Key key) {
    const auto i = static_cast<size_t>(key);
    return i < std::size(kNames) ? kNames[i] : "Unknown";
}

void Input::beginFrame() {
    pointerDown_ = pointerUp_ = false;
    for (auto& k : keys_) k.down = k.up = false;
}

void Input::pointerPress(Vec2 p) {
    pointerPos_ = p;
    if (!pointerHeld_) pointerDown_ = true;
    pointerHeld_ = true;
}

void Input::pointerMove(Vec2 p) { pointerPos_ = p; }

void Input::pointerRelease(Vec2 p) {
    pointerPos_ = p;
    if (pointerHeld_) pointerUp_ = true;
    pointerHeld_ = false;
}

void Input::keyPress(Key k) {
    auto& s = keys_[idx(k)];
    if (!s.held) s.down = true;
    s.held = true;
}

void Input::keyRelease(Key k) {
    auto& s = keys_[idx(k)];
    if (s.held) s.up = true;
    s.held = false;
}

float Input::rawHorizontal() const {
    if (hasOverrideH_) return overrideH_;
    float v = 0;
    if (keyHeld(Key::Right) || keyHeld(Key::D)) v += 1;
    if (keyHeld(Key::Left) || keyHeld(Key::A)) v -= 1;
    return v;
}

float Input::rawVertical() const {
    if (hasOverrideV_) return overrideV_;
    float v = 0;
    if (keyHeld(Key::Up) || keyHeld(Key::W)) v += 1;
    if (keyHeld(Key::Down) || keyHeld(Key::S)) v -= 1;
    return v;
}

float Input::axisRaw(std::string_view name) const {
    if (name == "Horizontal") return rawHorizontal();
    if (name == "Vertical") return rawVertical();
    return 0;
}

float Input::axis(std::string_view name) const {
    if (name == "Horizontal") return smoothH_;
    if (name == "Vertical") return smoothV_;
    return 0;
}

void Input::setAxisOverride(std::string_view name, float value) {
    const bool on = !std::isnan(value);
    const float v = on ? std::clamp(value, -1.0f, 1.0f) : 0.0f;
    if (name == "Horizontal") overrideH_ = v, hasOverrideH_ = on;
    if (name == "Vertical") overrideV_ = v, hasOverrideV_ = on;
}

void Input::updateAxes(float dt) {
    auto follow = [dt](float& s, float target) {
        const float step = kAxisSensitivity * std::max(dt, 0.0f);
        // Reversing snaps through zero first, so a change of direction answers at once.
        if (target != 0 && s != 0 && (target > 0) != (s > 0)) s = 0;
        if (s < target) s = std::min(target, s + step);
        else s = std::max(target, s - step);
    };
    follow(smoothH_, rawHorizontal());
    follow(smoothV_, rawVertical());
}

void Input::reset() { *this = Input(); }

Input& input() {
    static Input state;
    return state;
}

}  // namespace sy
