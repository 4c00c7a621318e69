// A game pad plugged in through SDL's virtual joystick for the length of a test: the pad
// subsystem is started, a pad with every standard button and axis attached and opened, and all
// of it undone when the pad goes out of scope, also when an assertion ends the test early, so no
// pad is left plugged in for the next test.
#pragma once

#include <SDL.h>

namespace sy::test {

class VirtualPad {
public:
    VirtualPad() {
        // No window ever has focus in a test; SDL would otherwise hold back pad events.
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        started_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
        if (!started_) return;
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        device_ = SDL_JoystickAttachVirtualEx(&desc);
        if (device_ >= 0) joystick_ = SDL_JoystickOpen(device_);
    }
    ~VirtualPad() {
        unplug();
        if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
    VirtualPad(const VirtualPad&) = delete;
    VirtualPad& operator=(const VirtualPad&) = delete;

    // Check with ASSERT_TRUE(pad.plugged()) << SDL_GetError() before using the pad.
    bool plugged() const { return joystick_ != nullptr; }
    void button(SDL_GameControllerButton b, bool down) { SDL_JoystickSetVirtualButton(joystick_, b, down ? 1 : 0); }
    void axis(SDL_GameControllerAxis a, Sint16 value) { SDL_JoystickSetVirtualAxis(joystick_, a, value); }
    // Pulls the pad out (SDL reports the removal on the next poll); the subsystem stays up.
    void unplug() {
        if (joystick_) SDL_JoystickClose(joystick_);
        if (device_ >= 0) SDL_JoystickDetachVirtual(device_);
        joystick_ = nullptr;
        device_ = -1;
    }

private:
    bool started_ = false;
    int device_ = -1;
    SDL_Joystick* joystick_ = nullptr;
};

}  // namespace sy::test
