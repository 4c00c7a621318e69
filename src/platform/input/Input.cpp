/*
 * Turns pointer, wheel, keyboard and gamepad events into state that can be polled during a frame.
 * The small press, release and scroll methods build an InputEvent and hand it to apply(), which
 * checks it, updates the state and passes it on to the observer. Held flags last across frames,
 * while down and up edges and the wheel sum last until beginFrame() clears them, so that call
 * belongs before the frame's events. updateAxes() eases the smoothed axes towards the raw ones,
 * which come from held keys or an override.
 */
#include "platform/input/Input.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace sy {
namespace {
// Indexed by the numeric value of Key, so the order must follow the enum.
constexpr const char* kNames[] = {
    "Unknown", "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R", "S",
    "T", "U", "V", "W", "X", "Y", "Z", "0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "Space", "Enter",
    "Escape", "Backspace", "Tab", "Left", "Right", "Up", "Down", "LeftShift", "LeftAlt", "LeftCtrl", "F11"};
// Catches a key added without a name, but not two names in the wrong order.
static_assert(std::size(kNames) == static_cast<size_t>(Key::Count));

constexpr const char* kPadNames[] = {"A",    "B",     "X",      "Y",        "LeftShoulder", "RightShoulder",
                                     "Back", "Start", "DpadUp", "DpadDown", "DpadLeft",     "DpadRight"};
static_assert(std::size(kPadNames) == static_cast<size_t>(PadButton::Count));

// Units per second at which a smoothed axis follows its keys (reaches full tilt in 1/3 s).
constexpr float kAxisSensitivity = 3.0f;
}  // namespace

// The match is exact and case-sensitive: "a" gives Key::Unknown, "A" gives Key::A.
Key keyFromName(std::string_view name) {
    for (size_t i = 1; i < std::size(kNames); ++i)
        if (name == kNames[i]) return static_cast<Key>(i);
    return Key::Unknown;
}

const char* keyName(Key key) {
    const auto i = static_cast<size_t>(key);
    return i < std::size(kNames) ? kNames[i] : "Unknown";
}

PadButton padButtonFromName(std::string_view name) {
    // Starts at 0, unlike the key lookup, because this table has no "Unknown" entry; Count stands
    // for no match instead.
    for (size_t i = 0; i < std::size(kPadNames); ++i)
        if (name == kPadNames[i]) return static_cast<PadButton>(i);
    return PadButton::Count;
}

const char* padButtonName(PadButton button) {
    const auto i = static_cast<size_t>(button);
    return i < std::size(kPadNames) ? kPadNames[i] : "Unknown";
}

// Lets pad buttons double as keys, so code that polls Space or Escape also answers to a pad.
Key keyOfPadButton(PadButton button) {
    switch (button) {
        case PadButton::A: return Key::Space;
        case PadButton::B:
        case PadButton::Start: return Key::Escape;
        default: return Key::Unknown;
    }
}

// Held flags, claims and axis overrides survive. Called after the frame's events instead of
// before, it would wipe their edges unseen.
void Input::beginFrame() {
    for (auto& p : pointers_) p.down = p.up = false;
    right_.down = right_.up = false;
    wheel_ = 0;
    for (auto& k : keys_) k.down = k.up = false;
    for (auto& b : pads_) b.down = b.up = false;
}

const Input::KeyState& Input::pad(PadButton b) const {
    // A static, because the returned reference must outlive the call.
    static const KeyState none;
    const auto i = static_cast<size_t>(b);
    return i < pads_.size() ? pads_[i] : none;
}

const Input::PointerState& Input::pointer(int id) const {
    static const PointerState none;
    return id >= 0 && id < kMaxPointers ? pointers_[static_cast<size_t>(id)] : none;
}

// Claimed pointers are not counted, since claimPress() clears their held flag.
int Input::pointersHeld() const {
    return static_cast<int>(std::count_if(pointers_.begin(), pointers_.end(), [](auto& p) { return p.held; }));
}

// A repeated press while already held makes no second down edge. A press and release within one
// frame leave both edges set and held false.
void Input::press(KeyState& s) {
    if (!s.held) s.down = true;
    s.held = true;
}

void Input::release(KeyState& s) {
    if (s.held) s.up = true;
    s.held = false;
}

void Input::apply(const InputEvent& e) {
    using K = InputEvent::Kind;
    const bool pointerEvent = e.kind == K::PointerDown || e.kind == K::PointerMove || e.kind == K::PointerUp;
    // Range checks come before any indexing, and a rejected event returns without reaching the
    // observer.
    if (pointerEvent && (e.pointer < 0 || e.pointer >= kMaxPointers)) return;
    if ((e.kind == K::KeyDown || e.kind == K::KeyUp) && (e.key <= Key::Unknown || e.key >= Key::Count)) return;
    const bool padEvent = e.kind == K::PadDown || e.kind == K::PadUp;
    if (padEvent && (int(e.padButton) < 0 || e.padButton >= PadButton::Count)) return;
    // Events of other kinds bind slot 0 merely to have a valid reference; their cases don't use p.
    PointerState& p = pointers_[pointerEvent ? static_cast<size_t>(e.pointer) : 0];
    switch (e.kind) {
        case K::PointerDown:
            p.position = e.position;
            if (p.claimed) break;
            if (!p.held) p.down = true;
            p.held = true;
            break;
        case K::PointerMove:
            // Returns rather than breaks, so a pointer reported at the same spot neither changes
            // lastDevice_ nor reaches the observer.
            if (p.position == e.position) return;
            p.position = e.position;
            break;
        case K::PointerUp:
            p.position = e.position;
            // The lift ends the claim without an up edge, and the next press counts normally
            // again.
            if (p.claimed) {
                p.claimed = false;
                break;
            }
            if (p.held) p.up = true;
            p.held = false;
            break;
        // The right button is a button of the mouse, which sits where pointer 0 is.
        case K::RightDown:
            pointers_[0].position = e.position;
            press(right_);
            break;
        case K::RightUp:
            pointers_[0].position = e.position;
            release(right_);
            break;
        // Adds up within a frame: two events of 1 read as 2 until beginFrame().
        case K::Wheel: wheel_ += e.value; break;
        case K::KeyDown: press(keys_[idx(e.key)]); break;
        case K::KeyUp: release(keys_[idx(e.key)]); break;
        // Only a pad's stick (or a replay of one) forces an axis; handing it back is no touch.
        case K::Axis:
            setAxisOverride(e.axis, e.value);
            if (!std::isnan(e.value)) lastDevice_ = InputDevice::Pad;
            break;
        case K::PadDown:
        case K::PadUp: {
            KeyState& b = pads_[static_cast<size_t>(e.padButton)];
            const Key k = keyOfPadButton(e.padButton);
            if (e.kind == K::PadDown) {
                press(b);
                // Set directly rather than through keyPress(), so the observer gets one pad event
                // and no extra key event.
                if (k != Key::Unknown) press(keys_[idx(k)]);
                lastDevice_ = InputDevice::Pad;
            } else {
                release(b);
                if (k != Key::Unknown) release(keys_[idx(k)]);
            }
            break;
        }
    }
    if (pointerEvent || e.kind == K::RightDown || e.kind == K::Wheel) lastDevice_ = InputDevice::Pointer;
    if (observer_) observer_(e);
}

namespace {
// Fields not passed in keep InputEvent's own defaults; callers fill in value, key or padButton
// afterwards.
InputEvent event(InputEvent::Kind kind, int pointer = 0, Vec2 position = {0, 0}) {
    InputEvent e;
    e.kind = kind;
    e.pointer = pointer;
    e.position = position;
    return e;
}
}  // namespace

void Input::pointerPress(Vec2 p, int id) { apply(event(InputEvent::Kind::PointerDown, id, p)); }
void Input::pointerMove(Vec2 p, int id) { apply(event(InputEvent::Kind::PointerMove, id, p)); }
void Input::pointerRelease(Vec2 p, int id) { apply(event(InputEvent::Kind::PointerUp, id, p)); }
void Input::rightButtonPress(Vec2 p) { apply(event(InputEvent::Kind::RightDown, 0, p)); }
void Input::rightButtonRelease(Vec2 p) { apply(event(InputEvent::Kind::RightUp, 0, p)); }

void Input::wheelScroll(float notches) {
    InputEvent e = event(InputEvent::Kind::Wheel);
    e.value = notches;
    apply(e);
}

void Input::keyPress(Key k) {
    InputEvent e = event(InputEvent::Kind::KeyDown);
    e.key = k;
    apply(e);
}

void Input::keyRelease(Key k) {
    InputEvent e = event(InputEvent::Kind::KeyUp);
    e.key = k;
    apply(e);
}

void Input::padButtonPress(PadButton b) {
    InputEvent e = event(InputEvent::Kind::PadDown);
    e.padButton = b;
    apply(e);
}

void Input::padButtonRelease(PadButton b) {
    InputEvent e = event(InputEvent::Kind::PadUp);
    e.padButton = b;
    apply(e);
}

float Input::rawHorizontal() const {
    // An override replaces the keys entirely, even when it is 0. Without one, opposite keys cancel
    // to 0.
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

// Gives the value as of the last updateAxes() call, whereas axisRaw() reflects events at once.
float Input::axis(std::string_view name) const {
    if (name == "Horizontal") return smoothH_;
    if (name == "Vertical") return smoothV_;
    return 0;
}

// NaN hands the axis back to the keys; other values are clamped, so 1.5 becomes 1. An unknown name
// changes nothing.
void Input::setAxisOverride(std::string_view name, float value) {
    const bool on = !std::isnan(value);
    const float v = on ? std::clamp(value, -1.0f, 1.0f) : 0.0f;
    if (name == "Horizontal") overrideH_ = v, hasOverrideH_ = on;
    if (name == "Vertical") overrideV_ = v, hasOverrideV_ = on;
}

void Input::updateAxes(float dt) {
    auto follow = [dt](float& s, float target) {
        // With dt = 0.1 the step is 0.3, so a held key gives 0.3, 0.6, 0.9, then 1. A negative dt
        // counts as 0.
        const float step = kAxisSensitivity * std::max(dt, 0.0f);
        // Reversing snaps through zero first, so a change of direction answers at once.
        if (target != 0 && s != 0 && (target > 0) != (s > 0)) s = 0;
        // min and max stop at the target instead of overshooting and jittering around it. From 0.9
        // with target -1, the snap and this step give -0.3 in one call.
        if (s < target) s = std::min(target, s + step);
        else s = std::max(target, s - step);
    };
    follow(smoothH_, rawHorizontal());
    follow(smoothV_, rawVertical());
}

// Takes a press away from later readers in the frame. For a held pointer, apply() keeps the claim
// until PointerUp; a repeated claim changes nothing.
void Input::claimPress(int id) {
    if (id < 0 || id >= kMaxPointers) return;
    PointerState& p = pointers_[static_cast<size_t>(id)];
    if (!p.held) {
        // A tap pressed and released within this frame: both edges are the claimer's, and
        // there is no later release to wait for.
        if (p.down) p.down = p.up = false;
        return;
    }
    // Still held: hidden until it lifts. An up edge this frame belongs to an earlier press.
    p.claimed = true;
    p.down = p.held = false;
}

// Replaces the whole object, observer included; held inputs are forgotten without a release event.
void Input::reset() { *this = Input(); }

// Built on the first call; callers share the one instance by reference.
Input& input() {
    static Input state;
    return state;
}

}  // namespace sy
