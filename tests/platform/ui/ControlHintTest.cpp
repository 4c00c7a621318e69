// Control hints follow the device in use, with pads plugged in and pulled out through SDL's
// virtual joysticks as a player would mid-game.
#include <gtest/gtest.h>

#include <SDL.h>

#include "UiTestSupport.h"
#include "platform/input/SdlInputSource.h"
#include "platform/ui/ControlHint.h"
#include "platform/ui/UiText.h"

using namespace sy;
using namespace sy::test;

namespace {

// A canvas with one text under a ControlHint, fed by real SDL events, so the whole way from device
// to prompt is exercised.
struct ControlHints : UiWorld {
    SdlInputSource source;
    SDL_Joystick* pad = nullptr;
    int device = -1;
    UiText* text = nullptr;

    void SetUp() override {
        UiWorld::SetUp();
        // Lets pad events through without window focus; it is set before the subsystem starts.
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
        SceneObject& o = rect("Hint", *canvasObject, {0.5f, 0}, {0.5f, 0}, {600, 40}, {0, 40});
        text = &o.add<UiText>();
        // Differs from both prompts, so the first check proves that the hint wrote the text.
        text->text = "as authored";
        auto& hint = o.add<ControlHint>();
        hint.pointerText = "Drag to throw";
        hint.padText = "Hold A to throw";
    }
    void TearDown() override {
        // Unplugging runs a frame, so it comes first, while SDL and the engine are still up.
        unplug();
        source.closePads();
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
        UiWorld::TearDown();
    }
    void plugIn() {
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        device = SDL_JoystickAttachVirtualEx(&desc);
        ASSERT_GE(device, 0) << SDL_GetError();
        pad = SDL_JoystickOpen(device);
        // Lets the source receive the event that announces the new device.
        frame();
    }
    void unplug() {
        // Makes a second call harmless, as when a test has already unplugged its pad.
        if (device < 0) return;
        SDL_JoystickClose(pad);
        SDL_JoystickDetachVirtual(device);
        device = -1;
        frame();
    }
    void frame() {
        input().beginFrame();
        // Turns the state set on the virtual pad into events, which the loop below hands to the
        // input before the engine frame reads it.
        SDL_JoystickUpdate();
        SDL_Event e;
        SdlInputSource::WindowEvents out;
        while (SDL_PollEvent(&e)) source.handle(e, input(), out);
        engine.frame(0.016f);
    }
    void pressX() {
        SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_X, 1);
        // Press and release get a frame each, so the button is seen down before it comes up.
        frame();
        SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_X, 0);
        frame();
    }
};

TEST_F(ControlHints, APadPressedSwitchesThePromptsAndTheMouseSwitchesThemBackAcrossHotPlugs) {
    frame();
    EXPECT_EQ(text->text, "Drag to throw");
    plugIn();
    ASSERT_EQ(source.padsConnected(), 1);
    EXPECT_EQ(text->text, "Drag to throw") << "a pad plugged in but not touched changes nothing";
    pressX();
    EXPECT_EQ(text->text, "Hold A to throw");
    dragTo({200, 300});
    EXPECT_EQ(text->text, "Drag to throw");
    // The stick stays at full deflection, so the tap further down has to win over a stick still
    // held.
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, 32767);
    frame();
    EXPECT_EQ(text->text, "Hold A to throw") << "the stick counts as pad use";
    tapAt({200, 300});
    EXPECT_EQ(text->text, "Drag to throw") << "and a touch as pointer use";

    unplug();
    EXPECT_EQ(source.padsConnected(), 0);
    plugIn();  // another pad, mid-game
    ASSERT_EQ(source.padsConnected(), 1);
    pressX();
    EXPECT_EQ(text->text, "Hold A to throw");
}

}  // namespace
