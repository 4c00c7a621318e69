/*
 * Translates SDL's event stream into calls on Input, and gathers window events as flags for the
 * caller. pumpAll drains the queue through handle, which converts positions to bottom-left pixels
 * and keeps its own record of which press came from the mouse, the right button or a finger, so
 * that a release goes through only for a press that was passed on. Pads feed buttons directly,
 * while the stick goes through feedStick, which remembers what it last sent. setSizes must follow
 * the window's size, since the position conversions rest on it. Losing focus runs
 * releaseEverything, which clears both the Input state and that record.
 */
#include "platform/input/SdlInputSource.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/input/Input.h"

namespace sy {

// A minimised window can report a size of 0; the floor of 1 keeps fromLogical from dividing by
// zero.
void SdlInputSource::setSizes(int pixelWidth, int pixelHeight, int logicalWidth, int logicalHeight) {
    pixelW_ = std::max(pixelWidth, 1);
    pixelH_ = std::max(pixelHeight, 1);
    logicalW_ = std::max(logicalWidth, 1);
    logicalH_ = std::max(logicalHeight, 1);
}

// Scales to pixels first, then flips y against the pixel height. With a 1280x720 window on a
// 2560x1440 drawable, the point (100, 20) becomes (200, 1400).
Vec2 SdlInputSource::fromLogical(float x, float y) const {
    const float sx = float(pixelW_) / float(logicalW_), sy = float(pixelH_) / float(logicalH_);
    return {x * sx, float(pixelH_) - y * sy};
}

// Finger positions arrive as fractions of the window with y down, so no logical size is needed:
// (0.25, 0.25) on 1280x720 pixels becomes (320, 540).
Vec2 SdlInputSource::fromNormalised(float x, float y) const {
    return {x * float(pixelW_), (1.0f - y) * float(pixelH_)};
}

namespace {

// Steps from rest to full tilt. A power of two, so that step / 64 is exact in a float.
constexpr float kStickSteps = 64;

// Count marks a button the game has no name for, such as a stick click; handle drops it before it
// can be used as an index.
PadButton padButtonFromSdl(int b) {
    switch (b) {
        case SDL_CONTROLLER_BUTTON_A: return PadButton::A;
        case SDL_CONTROLLER_BUTTON_B: return PadButton::B;
        case SDL_CONTROLLER_BUTTON_X: return PadButton::X;
        case SDL_CONTROLLER_BUTTON_Y: return PadButton::Y;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return PadButton::LeftShoulder;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return PadButton::RightShoulder;
        case SDL_CONTROLLER_BUTTON_BACK: return PadButton::Back;
        case SDL_CONTROLLER_BUTTON_START: return PadButton::Start;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return PadButton::DpadUp;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return PadButton::DpadDown;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return PadButton::DpadLeft;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return PadButton::DpadRight;
        default: return PadButton::Count;
    }
}

// SDL's range is lopsided, -32768 to 32767, so the lowest value would land just below -1 without
// the clamp.
float stickFraction(int raw) { return std::clamp(float(raw) / 32767.0f, -1.0f, 1.0f); }

}  // namespace

SdlInputSource::~SdlInputSource() { closePads(); }

// Emptying the list makes a second call harmless, as when the owner closes the pads early and the
// destructor runs later. The Input state is left as it is, unlike in closePad.
void SdlInputSource::closePads() {
    for (const Pad& p : pads_) SDL_GameControllerClose(p.controller);
    pads_.clear();
}

// Device indices shift as pads come and go, so the instance id is what identifies a pad here and
// what closePad looks it up by.
void SdlInputSource::openPad(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) return;
    const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    // SDL reports pads present at start-up as added too; one may come twice.
    for (const Pad& p : pads_)
        if (p.instanceId == id) return;
    // A pad that fails to open is not stored, so every entry in pads_ holds a real handle for
    // closePads to close.
    if (SDL_GameController* c = SDL_GameControllerOpen(deviceIndex)) pads_.push_back({id, c});
}

// A removal for a pad that was not opened here returns early and releases nothing.
void SdlInputSource::closePad(std::int32_t instanceId, Input& input) {
    auto it = std::find_if(pads_.begin(), pads_.end(), [&](const Pad& p) { return p.instanceId == instanceId; });
    if (it == pads_.end()) return;
    SDL_GameControllerClose(it->controller);
    pads_.erase(it);
    // A pad pulled out while held would otherwise hold its buttons and stick for ever.
    releasePad(input);
}

// The dead zone is measured on the length of both axes together, so it is round and the stick's
// direction is kept. A stick at (0.625, 0) has length 0.625, stretched to 0.375 / 0.75 = 0.5, so
// scale is 0.8 and Horizontal is sent as step 32, which is 0.5. A stick at rest takes the 0 branch
// and so never divides by its zero length. In the corners the length passes 1 and is cut back to
// 1.
void SdlInputSource::feedStick(Input& input) {
    const float length = std::hypot(stickX_, stickY_);
    // Outside the dead zone the travel is stretched so the axis still runs from 0 to full tilt.
    const float scale =
        length <= kStickDeadZone ? 0.0f : std::min(1.0f, (length - kStickDeadZone) / (1 - kStickDeadZone)) / length;
    // Compares whole steps, so jitter smaller than a step sends nothing. Step 0 goes out as NaN
    // rather than 0: a forced 0 would hold the axis still against the keys.
    auto send = [&](const char* axis, float v, int& sent) {
        const int step = int(std::lround(v * scale * kStickSteps));
        if (step == sent) return;
        sent = step;
        InputEvent e;
        e.kind = InputEvent::Kind::Axis;
        e.axis = axis;
        e.value = step == 0 ? std::numeric_limits<float>::quiet_NaN() : float(step) / kStickSteps;
        input.apply(e);
    };
    send("Horizontal", stickX_, sentH_);
    send("Vertical", stickY_, sentV_);
}

// Only buttons that read as held get a release. Zeroing the stick before feedStick makes it send
// NaN for each axis that was still forced, and nothing for one already handed back.
void SdlInputSource::releasePad(Input& input) {
    for (int b = 0; b < int(PadButton::Count); ++b)
        if (input.padButtonHeld(PadButton(b))) input.padButtonRelease(PadButton(b));
    stickX_ = stickY_ = 0;
    feedStick(input);
}

// Letters and digits are mapped by offset, SDLK_a + 2 to Key::C, so A..Z and Num0..Num9 must stay
// unbroken and in order in the Key enum.
Key SdlInputSource::keyFromSdl(std::int32_t k) {
    if (k >= SDLK_a && k <= SDLK_z) return static_cast<Key>(int(Key::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9) return static_cast<Key>(int(Key::Num0) + (k - SDLK_0));
    switch (k) {
        case SDLK_SPACE: return Key::Space;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return Key::Enter;
        case SDLK_ESCAPE: return Key::Escape;
        case SDLK_BACKSPACE: return Key::Backspace;
        case SDLK_TAB: return Key::Tab;
        case SDLK_LEFT: return Key::Left;
        case SDLK_RIGHT: return Key::Right;
        case SDLK_UP: return Key::Up;
        case SDLK_DOWN: return Key::Down;
        case SDLK_LSHIFT: return Key::LeftShift;
        case SDLK_LALT: return Key::LeftAlt;
        case SDLK_LCTRL: return Key::LeftCtrl;
        case SDLK_F11: return Key::F11;
        default: return Key::Unknown;
    }
}

void SdlInputSource::handle(const SDL_Event& e, Input& input, WindowEvents& out) {
    switch (e.type) {
        case SDL_QUIT: out.quit = true; break;
        case SDL_APP_WILLENTERBACKGROUND: out.enteredBackground = true; break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_CLOSE: out.quit = true; break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_RESIZED: out.resized = true; break;
                // Gained and lost cancel each other, so after several changes in one pump the
                // caller sees only the last.
                case SDL_WINDOWEVENT_FOCUS_GAINED: out.focusGained = true, out.focusLost = false; break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    out.focusLost = true, out.focusGained = false;
                    releaseEverything(input);
                    break;
                default: break;
            }
            break;
        // Mouse events SDL makes up from touches are skipped: fingers are handled below.
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            // The flag lets one press through until its release, so presses and releases stay
            // paired.
            if (e.button.button == SDL_BUTTON_RIGHT && !rightDown_) {
                rightDown_ = true;
                input.rightButtonPress(fromLogical(float(e.button.x), float(e.button.y)));
            }
            // While a finger holds pointer 0 the left button is ignored. mouseDown_ then stays
            // false, so the button's release is ignored too and cannot end the finger's press.
            if (e.button.button != SDL_BUTTON_LEFT || fingerHeld_[0]) break;
            mouseDown_ = true;
            input.pointerPress(fromLogical(float(e.button.x), float(e.button.y)));
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            if (e.button.button == SDL_BUTTON_RIGHT && rightDown_) {
                rightDown_ = false;
                input.rightButtonRelease(fromLogical(float(e.button.x), float(e.button.y)));
            }
            if (e.button.button != SDL_BUTTON_LEFT || !mouseDown_) break;
            mouseDown_ = false;
            input.pointerRelease(fromLogical(float(e.button.x), float(e.button.y)));
            break;
        case SDL_MOUSEMOTION:
            // Mouse motion would otherwise drag pointer 0 away from the finger that holds it.
            if (e.motion.which == SDL_TOUCH_MOUSEID || fingerHeld_[0]) break;
            input.pointerMove(fromLogical(float(e.motion.x), float(e.motion.y)));
            break;
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
            // With flipped ("natural") scrolling SDL reports the opposite sign; negating it keeps
            // positive as away from the player. preciseY carries fractions of a notch.
            const float notches = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.preciseY : e.wheel.preciseY;
            if (notches != 0) input.wheelScroll(notches);
            break;
        }
        case SDL_FINGERDOWN: {
            // A finger that already has a pointer must not take a second one.
            if (pointerOfFinger(e.tfinger.fingerId) >= 0) break;
            const int id = freePointerForFinger();
            if (id < 0) break;
            fingerHeld_[size_t(id)] = true;
            fingers_[size_t(id)] = e.tfinger.fingerId;
            input.pointerPress(fromNormalised(e.tfinger.x, e.tfinger.y), id);
            break;
        }
        case SDL_FINGERMOTION:
            if (const int id = pointerOfFinger(e.tfinger.fingerId); id >= 0)
                input.pointerMove(fromNormalised(e.tfinger.x, e.tfinger.y), id);
            break;
        case SDL_FINGERUP:
            // The lookup has to come before the flag is cleared, because pointerOfFinger matches
            // held slots only. The stale id left in fingers_ is then ignored.
            if (const int id = pointerOfFinger(e.tfinger.fingerId); id >= 0) {
                fingerHeld_[size_t(id)] = false;
                input.pointerRelease(fromNormalised(e.tfinger.x, e.tfinger.y), id);
            }
            break;
        case SDL_KEYDOWN: {
            // Key repeats are dropped, so holding F11 or Alt+Enter toggles full screen once.
            if (e.key.repeat) break;
            const Key k = keyFromSdl(e.key.keysym.sym);
            // The key still reaches Input as well: Alt+Enter is also an Enter press for the game.
            if (k == Key::F11 || (k == Key::Enter && (e.key.keysym.mod & KMOD_ALT))) out.toggleFullscreen = true;
            if (k != Key::Unknown) input.keyPress(k);
            break;
        }
        case SDL_KEYUP: {
            const Key k = keyFromSdl(e.key.keysym.sym);
            if (k != Key::Unknown) input.keyRelease(k);
            break;
        }
        // SDL puts a device index in the added event but an instance id in the removed one, hence
        // the different parameters of openPad and closePad.
        case SDL_CONTROLLERDEVICEADDED: openPad(e.cdevice.which); break;
        case SDL_CONTROLLERDEVICEREMOVED: closePad(e.cdevice.which, input); break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            const PadButton b = padButtonFromSdl(e.cbutton.button);
            if (b == PadButton::Count) break;
            // A release is passed on only while the button reads as held, since releasePad may
            // already have let it go.
            if (e.type == SDL_CONTROLLERBUTTONDOWN) input.padButtonPress(b);
            else if (input.padButtonHeld(b)) input.padButtonRelease(b);
            break;
        }
        case SDL_CONTROLLERAXISMOTION:
            // SDL's y runs down; ours runs up, as "Vertical" does on the keys (Up is +1).
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) stickX_ = stickFraction(e.caxis.value);
            else if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) stickY_ = -stickFraction(e.caxis.value);
            else break;
            // Both axes are fed after a change to either, because the dead zone and the stretch
            // depend on the two together.
            feedStick(input);
            break;
        default: break;
    }
}

int SdlInputSource::pointerOfFinger(std::int64_t fingerId) const {
    static_assert(kPointers == Input::kMaxPointers, "one finger slot per pointer id");
    for (int id = 0; id < kPointers; ++id)
        if (fingerHeld_[size_t(id)] && fingers_[size_t(id)] == fingerId) return id;
    return -1;
}

// With the mouse button down the search starts at 1, leaving pointer 0 to the mouse: two fingers
// then get 1 and 2.
int SdlInputSource::freePointerForFinger() const {
    for (int id = mouseDown_ ? 1 : 0; id < kPointers; ++id)
        if (!fingerHeld_[size_t(id)]) return id;
    return -1;
}

void SdlInputSource::releaseEverything(Input& input) {
    // Keys and buttons let go while another window has focus never send their release here.
    for (int k = 1; k < int(Key::Count); ++k)
        if (input.keyHeld(static_cast<Key>(k))) input.keyRelease(static_cast<Key>(k));
    // No event gives a position here, so each pointer is released where it was last seen. Our own
    // flags choose the pointers, so one held by another source is not let go.
    for (int id = 0; id < kPointers; ++id)
        if (fingerHeld_[size_t(id)] || (id == 0 && mouseDown_)) input.pointerRelease(input.pointerPosition(id), id);
    if (rightDown_) input.rightButtonRelease(input.pointerPosition());
    // With the flags cleared, a late button-up or finger event from before the focus change finds
    // no press and is ignored until the next one goes down.
    mouseDown_ = rightDown_ = false;
    fingerHeld_.fill(false);
    releasePad(input);
}

// The flags start clear and add up over the whole queue, so several resizes in one pump reach the
// caller as one.
SdlInputSource::WindowEvents SdlInputSource::pumpAll(Input& input) {
    WindowEvents out;
    SDL_Event e;
    while (SDL_PollEvent(&e)) handle(e, input, out);
    return out;
}

}  // namespace sy
