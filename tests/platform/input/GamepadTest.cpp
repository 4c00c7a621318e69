// A game pad through SDL's own event queue: a virtual pad is plugged in, moved and pulled out,
// and the live source turns what SDL reports into the input state. No window or display needed.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <vector>

#include "platform/input/Input.h"
#include "platform/input/SdlInputSource.h"

using namespace sy;

namespace {

// Owns one virtual pad and the source and input it drives. Each stick or button call is one whole
// input frame, so an edge such as padButtonWentDown must be checked before the next call.
class VirtualPad : public ::testing::Test {
protected:
    void SetUp() override {
        // No window ever has focus here; SDL would otherwise hold back pad events.
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
        in.reset();
        // The observer writes into this fixture, so TearDown removes it while the members still
        // exist; the releases from closePads are then not recorded either.
        in.setObserver([this](const InputEvent& e) { seen.push_back(e); });
    }
    void TearDown() override {
        in.setObserver(nullptr);
        source.closePads();
        if (joystick) SDL_JoystickClose(joystick);
        // pullOut leaves -1 here, so a pad that is already gone is not detached twice.
        if (deviceIndex >= 0) SDL_JoystickDetachVirtual(deviceIndex);
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }

    // Attaches the pad and lets the source open it through the device event. The handle opened
    // afterwards is the test's own, used to set axes and buttons. The axis and button counts cover
    // SDL's whole controller range, so the SDL_CONTROLLER_ values serve directly as indices.
    void plugIn() {
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = "Test pad";
        deviceIndex = SDL_JoystickAttachVirtualEx(&desc);
        ASSERT_GE(deviceIndex, 0) << SDL_GetError();
        pump();
        ASSERT_EQ(source.padsConnected(), 1) << "the added event opens the pad";
        joystick = SDL_JoystickOpen(deviceIndex);
        ASSERT_NE(joystick, nullptr) << SDL_GetError();
    }
    // Gives up the test's handle before detaching, then pumps so that the source hears of the
    // removal in the same call.
    void pullOut() {
        SDL_JoystickClose(joystick);
        joystick = nullptr;
        ASSERT_EQ(SDL_JoystickDetachVirtual(deviceIndex), 0) << SDL_GetError();
        deviceIndex = -1;
        pump();
    }
    void pump() {
        // Starting the frame first keeps the edges of this pump readable after it returns.
        in.beginFrame();
        // Values set on a virtual pad become events only when SDL updates its joysticks.
        SDL_JoystickUpdate();
        SDL_Event e;
        SdlInputSource::WindowEvents out;
        while (SDL_PollEvent(&e)) source.handle(e, in, out);
    }
    // Stick travel as a fraction of full tilt (x right, y down as SDL has it).
    void stick(float x, float y) {
        // Full tilt is 32767 on both sides, so -1 gives -32767 and stays within Sint16; 0.1 gives
        // 3277.
        SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTX, Sint16(std::lround(x * 32767)));
        SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTY, Sint16(std::lround(y * 32767)));
        pump();
    }
    void button(SDL_GameControllerButton b, bool down) {
        SDL_JoystickSetVirtualButton(joystick, b, down ? 1 : 0);
        pump();
    }

    Input in;
    SdlInputSource source;
    SDL_Joystick* joystick = nullptr;
    int deviceIndex = -1;
    // Grows over the whole test; beginFrame does not empty it.
    std::vector<InputEvent> seen;
};

TEST_F(VirtualPad, StickForcesTheAxesOutsideItsDeadZoneAndHandsThemBackInside) {
    plugIn();
    // Held for the whole test, so Horizontal reads -1 whenever the stick gives the axis up.
    in.keyPress(Key::Left);
    struct Case {
        float x, y, horizontal, vertical;
        const char* what;
    };
    // The cases run in order on one pad, each starting from the stick position before it. The
    // fourth fits a dead zone of 0.25: (0.625 - 0.25) / (1 - 0.25) = 0.5, so the output starts
    // from 0 at the zone's edge and does not jump.
    const Case cases[] = {
        {1, 0, 1, 0, "full right"},
        {0.1f, 0, -1, 0, "inside the dead zone: the held Left key again"},
        {0, -1, -1, 1, "pushed up is Vertical +1; Horizontal resting goes back to the key"},
        {0.625f, 0, 0.5f, 0, "half way between the dead zone and full tilt"},
        {-0.2f, 0.1f, -1, 0, "a drift inside the dead zone"},
    };
    for (const Case& c : cases) {
        stick(c.x, c.y);
        // The slack of 1/64 takes up the rounding of the stick to whole SDL steps.
        EXPECT_NEAR(in.axisRaw("Horizontal"), c.horizontal, 1.0f / 64) << c.what;
        EXPECT_NEAR(in.axisRaw("Vertical"), c.vertical, 1.0f / 64) << c.what;
    }
    EXPECT_EQ(in.lastDevice(), InputDevice::Pad);
}

TEST_F(VirtualPad, ButtonsPressThePadStateAndTheKeysTheyStandFor) {
    plugIn();
    button(SDL_CONTROLLER_BUTTON_A, true);
    EXPECT_TRUE(in.padButtonWentDown(PadButton::A));
    EXPECT_TRUE(in.keyWentDown(Key::Space)) << "A jumps where the game reads Space";
    button(SDL_CONTROLLER_BUTTON_A, false);
    EXPECT_TRUE(in.padButtonWentUp(PadButton::A));
    EXPECT_FALSE(in.keyHeld(Key::Space));
    button(SDL_CONTROLLER_BUTTON_START, true);
    EXPECT_TRUE(in.keyWentDown(Key::Escape));
    button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
    EXPECT_TRUE(in.padButtonHeld(PadButton::DpadRight));
    EXPECT_EQ(in.axisRaw("Horizontal"), 0) << "the d-pad is for the menu focus, not for walking";

    // Goes straight into the input without a pump, to make the pointer the last device before the
    // pad takes over again.
    in.pointerPress({5, 5});
    EXPECT_EQ(in.lastDevice(), InputDevice::Pointer);
    button(SDL_CONTROLLER_BUTTON_X, true);
    EXPECT_EQ(in.lastDevice(), InputDevice::Pad) << "a pad pressed while the mouse is used takes the prompts";
}

TEST_F(VirtualPad, PullingOutAHeldPadLetsGoOfItAndPluggingInAgainOpensIt) {
    plugIn();
    button(SDL_CONTROLLER_BUTTON_B, true);
    // B and the stick are both held when the pad goes, so the removal has a button, the key it
    // stands for and an axis to let go of.
    stick(-1, 0);
    ASSERT_EQ(in.axisRaw("Horizontal"), -1);
    pullOut();
    EXPECT_EQ(source.padsConnected(), 0);
    EXPECT_FALSE(in.padButtonHeld(PadButton::B));
    EXPECT_FALSE(in.keyHeld(Key::Escape));
    EXPECT_EQ(in.axisRaw("Horizontal"), 0) << "the stick of a pad that is gone holds nothing";
    plugIn();
    button(SDL_CONTROLLER_BUTTON_Y, true);
    EXPECT_TRUE(in.padButtonWentDown(PadButton::Y));
}

// A recording stores what the observer sees; played back into a fresh state it must land on the
// same axes and buttons as the pad did.
TEST_F(VirtualPad, WhatThePadChangedPlaysBackFromTheRecordedEvents) {
    plugIn();
    stick(0.8f, 0.4f);
    button(SDL_CONTROLLER_BUTTON_A, true);
    stick(0.3f, -0.9f);
    const float h = in.axisRaw("Horizontal"), v = in.axisRaw("Vertical");
    Input replayed;
    // The events are applied without a beginFrame between them, so only held state and axes can be
    // compared, not the edges of single frames.
    for (const InputEvent& e : seen) replayed.apply(e);
    // Compared exactly: a replay that is only close could drift away from the recorded run.
    EXPECT_EQ(replayed.axisRaw("Horizontal"), h);
    EXPECT_EQ(replayed.axisRaw("Vertical"), v);
    EXPECT_TRUE(replayed.padButtonHeld(PadButton::A));
    EXPECT_TRUE(replayed.keyHeld(Key::Space));
    const size_t moves = seen.size();
    stick(0.3f, -0.9f);
    EXPECT_EQ(seen.size(), moves) << "a stick that did not move records nothing";
}

}  // namespace
