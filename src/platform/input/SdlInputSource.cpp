#include "platform/input/SdlInputSource.h"

#include <SDL.h>

#include <algorithm>

#include "platform/input/Input.h"

namespace sy {

void SdlInputSource::setSizes(int pixelWidth, int pixelHeight, int logicalWidth, int logicalHeight) {
    pixelW_ = std::max(pixelWidth, 1);
    pixelH_ = std::max(pixelHeight, 1);
    logicalW_ = std::max(logicalWidth, 1);
    logicalH_ = std::max(logicalHeight, 1);
}

Vec2 SdlInputSource::fromLogical(float x, float y) const {
    const float sx = float(pixelW_) / float(logicalW_), sy = float(pixelH_) / float(logicalH_);
    return {x * sx, float(pixelH_) - y * sy};
}

Vec2 SdlInputSource::fromNormalised(float x, float y) const {
    return {x * float(pixelW_), (1.0f - y) * float(pixelH_)};
}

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
            if (e.button.button == SDL_BUTTON_RIGHT && !rightDown_) {
                rightDown_ = true;
                input.rightButtonPress(fromLogical(float(e.button.x), float(e.button.y)));
            }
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
            if (e.motion.which == SDL_TOUCH_MOUSEID || fingerHeld_[0]) break;
            input.pointerMove(fromLogical(float(e.motion.x), float(e.motion.y)));
            break;
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
            const float notches = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.preciseY : e.wheel.preciseY;
            if (notches != 0) input.wheelScroll(notches);
            break;
        }
        case SDL_FINGERDOWN: {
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
            if (const int id = pointerOfFinger(e.tfinger.fingerId); id >= 0) {
                fingerHeld_[size_t(id)] = false;
                input.pointerRelease(fromNormalised(e.tfinger.x, e.tfinger.y), id);
            }
            break;
        case SDL_KEYDOWN: {
            if (e.key.repeat) break;
            const Key k = keyFromSdl(e.key.keysym.sym);
            if (k == Key::F11 || (k == Key::Enter && (e.key.keysym.mod & KMOD_ALT))) out.toggleFullscreen = true;
            if (k != Key::Unknown) input.keyPress(k);
            break;
        }
        case SDL_KEYUP: {
            const Key k = keyFromSdl(e.key.keysym.sym);
            if (k != Key::Unknown) input.keyRelease(k);
            break;
        }
        default: break;
    }
}

int SdlInputSource::pointerOfFinger(std::int64_t fingerId) const {
    static_assert(kPointers == Input::kMaxPointers, "one finger slot per pointer id");
    for (int id = 0; id < kPointers; ++id)
        if (fingerHeld_[size_t(id)] && fingers_[size_t(id)] == fingerId) return id;
    return -1;
}

int SdlInputSource::freePointerForFinger() const {
    for (int id = mouseDown_ ? 1 : 0; id < kPointers; ++id)
        if (!fingerHeld_[size_t(id)]) return id;
    return -1;
}

void SdlInputSource::releaseEverything(Input& input) {
    // Keys and buttons let go while another window has focus never send their release here.
    for (int k = 1; k < int(Key::Count); ++k)
        if (input.keyHeld(static_cast<Key>(k))) input.keyRelease(static_cast<Key>(k));
    for (int id = 0; id < kPointers; ++id)
        if (fingerHeld_[size_t(id)] || (id == 0 && mouseDown_)) input.pointerRelease(input.pointerPosition(id), id);
    if (rightDown_) input.rightButtonRelease(input.pointerPosition());
    mouseDown_ = rightDown_ = false;
    fingerHeld_.fill(false);
}

SdlInputSource::WindowEvents SdlInputSource::pumpAll(Input& input) {
    WindowEvents out;
    SDL_Event e;
    while (SDL_PollEvent(&e)) handle(e, input, out);
    return out;
}

}  // namespace sy
