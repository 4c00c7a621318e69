/*
 * Drives gamepad focus over a small menu and checks which button holds it, whether its ring shows
 * and what the A and B buttons click. The fixture builds four buttons, each with its own
 * click-counting probe; a test feeds input, runs an engine frame, then reads ui.padFocus() and the
 * counts. The first three tests write pad input straight into input(), while the last sends it
 * through SDL from a virtual pad. Focus persists between frames, so the steps of a test depend on
 * their order: each move starts where the previous one ended.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>

#include "UiTestSupport.h"
#include "platform/input/SdlInputSource.h"
#include "support/VirtualPad.h"

using namespace sy;
using namespace sy::test;

namespace {

// A menu of four buttons: Play above Shop, Settings right of Shop, Back in the bottom-left corner.
struct PadFocusMenu : UiWorld {
    UiProbe *playHits, *shopHits, *settingsHits, *backHits;
    Button *play, *shop, *settings, *back;
    void SetUp() override {
        UiWorld::SetUp();
        playHits = &probe(), shopHits = &probe(), settingsHits = &probe(), backHits = &probe();
        // Positions are offsets from the centre of the canvas with y pointing up, so Play at 100
        // is above Shop at 0.
        play = &button("Play", *canvasObject, {0, 100}, *playHits);
        shop = &button("Shop", *canvasObject, {0, 0}, *shopHits);
        settings = &button("Settings", *canvasObject, {260, 0}, *settingsHits);
        back = &button("BackButton", *canvasObject, {-500, -280}, *backHits);
        engine.frame(0.016f);
    }
    // Press and release get a frame each, so focus has already reacted to both edges when a test
    // looks at it.
    void tap(PadButton b) {
        input().beginFrame();
        input().padButtonPress(b);
        engine.frame(0.016f);
        input().beginFrame();
        input().padButtonRelease(b);
        engine.frame(0.016f);
    }
    // The stick as the live source sends it: axis events, NaN when it rests.
    void stickTo(float horizontal, float vertical) {
        input().beginFrame();
        // Both axes are sent on every call, so a direction left over from an earlier call cannot
        // linger on the other axis.
        for (auto [axis, v] : {std::pair{"Horizontal", horizontal}, std::pair{"Vertical", vertical}}) {
            InputEvent e;
            e.kind = InputEvent::Kind::Axis;
            e.axis = axis;
            e.value = v == 0 ? std::nanf("") : v;
            input().apply(e);
        }
        engine.frame(0.016f);
    }
};

TEST_F(PadFocusMenu, DpadAndStickMoveTheFocusByScreenPositionAndAClicksIt) {
    tap(PadButton::A);
    EXPECT_EQ(playHits->hits, 0) << "no focus before the pad moved it: A only jumps";
    EXPECT_FALSE(ui.padFocusRingShows());

    // Each step names the button pressed and the focus expected after it. Where nothing lies
    // further that way the focus stays put, as with the second DpadRight on Settings. Left from
    // Shop reaches Back although it is also 280 units lower, because the search is not limited to
    // one row.
    const std::pair<PadButton, Button*> steps[] = {
        {PadButton::DpadDown, play},       // the first move shows the focus on the top-left button
        {PadButton::DpadDown, shop},       {PadButton::DpadRight, settings}, {PadButton::DpadRight, settings},
        {PadButton::DpadLeft, shop},       {PadButton::DpadLeft, back},      {PadButton::DpadUp, shop},
        {PadButton::DpadUp, play},         {PadButton::DpadUp, play},
    };
    for (size_t i = 0; i < std::size(steps); ++i) {
        tap(steps[i].first);
        EXPECT_EQ(ui.padFocus(), steps[i].second) << "step " << i << ": " << padButtonName(steps[i].first);
    }
    EXPECT_TRUE(ui.padFocusRingShows());

    // The stick can move the focus here because the d-pad has already taken the menu. Only a
    // return to rest arms it for another move: -1 moves from Play to Shop, -0.9 does nothing, then
    // rest and +1 go back to Play.
    stickTo(0, -1);
    EXPECT_EQ(ui.padFocus(), shop) << "the stick pushed down moves once";
    stickTo(0, -0.9f);
    EXPECT_EQ(ui.padFocus(), shop) << "held over, it does not move again";
    stickTo(0, 0);
    stickTo(0, 1);
    EXPECT_EQ(ui.padFocus(), play);

    tap(PadButton::A);
    EXPECT_EQ(playHits->hits, 1);
    // The focus is still on Play, so B finds the back button without the focus having to travel
    // there.
    tap(PadButton::B);
    EXPECT_EQ(backHits->hits, 1) << "B is the panel's back button";
    EXPECT_EQ(shopHits->hits + settingsHits->hits, 0);
}

TEST_F(PadFocusMenu, TheMouseHidesTheRingAndAPopUpOnTopTakesTheFocus) {
    tap(PadButton::DpadDown);
    ASSERT_EQ(ui.padFocus(), play);
    dragTo({10, 10});
    EXPECT_FALSE(ui.padFocusRingShows()) << "the mouse in use: no pad prompts";
    tap(PadButton::A);
    EXPECT_EQ(playHits->hits, 0) << "the focus went with the ring";

    tap(PadButton::DpadDown);
    EXPECT_EQ(ui.padFocus(), play);
    SceneObject& popupObject = engine.createObject("Popup");
    popupObject.add<Canvas>().sortingOrder = 10;
    UiProbe& okHits = probe();
    Button& ok = button("Ok", popupObject, {0, -200}, okHits);
    // No pad input comes between creating the pop-up and this frame: the layout change alone moves
    // the focus.
    engine.frame(0.016f);
    EXPECT_EQ(ui.padFocus(), &ok);
    // Play and Shop both lie above Ok, which sits at -200, so only the pop-up's hold on the focus
    // stops this move.
    tap(PadButton::DpadUp);
    EXPECT_EQ(ui.padFocus(), &ok) << "the menu under the pop-up is out of reach";
    ok.setInteractable(false);
    engine.frame(0.016f);
    EXPECT_EQ(ui.padFocus(), play) << "a panel with nothing to press hands the focus down";

    SceneObject& items = rect("Items", *canvasObject, {0, 0}, {1, 1}, {0, 0});  // covers the menu
    items.add<UiImage>();
    UiProbe& closeHits = probe();
    Button& close = button("Close", items, {300, 200}, closeHits);
    engine.frame(0.016f);
    EXPECT_EQ(ui.padFocus(), &close) << "the menu's buttons lie under the open panel";
    // Play lies to the left of Close, yet being covered by the full-canvas image keeps it from
    // being a candidate.
    tap(PadButton::DpadLeft);
    EXPECT_EQ(ui.padFocus(), &close);
    tap(PadButton::B);
    EXPECT_EQ(closeHits.hits, 1);
}

// A panel open over part of its canvas (the sandbox's settings over its top bar) keeps the focus
// while it is open when it has a way out; the focus starts on its first control rather than on
// that way out, and comes back to the screen once it closes. A group without one (a row of
// controls) is part of the screen.
TEST_F(PadFocusMenu, APanelWithACloseButtonKeepsTheFocusWhileOpen) {
    SceneObject& row = rect("Row", *canvasObject, {0.5f, 0}, {0.5f, 0}, {600, 100}, {0, 60});
    UiProbe& walkHits = probe();
    button("Walk", row, {0, 0}, walkHits);
    tap(PadButton::DpadDown);
    EXPECT_EQ(ui.padFocus(), play) << "a row without a way out does not take the focus";

    // Placed 300 units right of centre and 500 wide, the panel covers the menu's Settings button
    // at 260 but leaves Play and Shop partly or wholly outside it.
    SceneObject& panel = rect("Settings", *canvasObject, {0.5f, 0.5f}, {0.5f, 0.5f}, {500, 300}, {300, 0});
    panel.add<UiImage>();
    UiProbe& muteHits = probe();
    UiProbe& closeHits = probe();
    Button& mute = button("Mute", panel, {0, -40}, muteHits);
    // Close sits higher than Mute, 110 against -40, so a plain topmost-first choice would start on
    // it.
    Button& close = button("Close", panel, {150, 110}, closeHits);
    engine.frame(0.016f);
    EXPECT_EQ(ui.padFocus(), &mute) << "the open panel's first control, not its close button";
    for (PadButton b : {PadButton::DpadLeft, PadButton::DpadUp, PadButton::DpadLeft}) tap(b);
    EXPECT_TRUE(ui.padFocus() == &mute || ui.padFocus() == &close) << "the menu beside the panel is out of reach";
    tap(PadButton::B);
    EXPECT_EQ(closeHits.hits, 1);
    // The probe only counts the click on Close, so the test hides the panel itself.
    panel.setActive(false);
    engine.frame(0.016f);
    EXPECT_EQ(ui.padFocus(), play) << "closed: the screen's top-left again";
}

// The whole way from SDL: a virtual pad plugged in, pushed and pressed, clicks a menu button.
TEST_F(PadFocusMenu, AVirtualPadNavigatesTheMenuThroughSdl) {
    test::VirtualPad pad;
    ASSERT_TRUE(pad.plugged()) << SDL_GetError();
    SdlInputSource source;
    // Order matters: beginFrame opens the input frame, SDL_JoystickUpdate picks up the virtual
    // pad's new state, the loop drains the resulting events into input(), and only then does the
    // engine frame act on them.
    auto frame = [&] {
        input().beginFrame();
        SDL_JoystickUpdate();
        SDL_Event e;
        SdlInputSource::WindowEvents out;
        while (SDL_PollEvent(&e)) source.handle(e, input(), out);
        engine.frame(0.016f);
    };
    frame();
    EXPECT_EQ(source.padsConnected(), 1);
    // SDL counts a stick pushed down as positive, while stickTo uses -1 for down, so the source
    // has to flip the sign on the way.
    pad.axis(SDL_CONTROLLER_AXIS_LEFTY, 32767);  // pushed down
    frame();
    EXPECT_EQ(ui.padFocus(), nullptr) << "the stick walks until the d-pad took the menu";
    pad.axis(SDL_CONTROLLER_AXIS_LEFTY, 0);
    pad.button(SDL_CONTROLLER_BUTTON_DPAD_DOWN, true);
    frame();
    pad.button(SDL_CONTROLLER_BUTTON_DPAD_DOWN, false);
    frame();
    EXPECT_EQ(ui.padFocus(), play);
    pad.axis(SDL_CONTROLLER_AXIS_LEFTY, 32767);
    frame();
    pad.axis(SDL_CONTROLLER_AXIS_LEFTY, 0);
    frame();
    EXPECT_EQ(ui.padFocus(), shop);
    // A clicks on the press: the count is checked before any release has been sent.
    pad.button(SDL_CONTROLLER_BUTTON_A, true);
    frame();
    EXPECT_EQ(shopHits->hits, 1);

    pad.unplug();
    frame();
    EXPECT_EQ(source.padsConnected(), 0);
    source.closePads();
}

}  // namespace
