/*
 * Feeds handmade SDL events into SdlInputSource and checks what they leave in Input and in the
 * WindowEvents flags. The small builders zero an event and fill in the fields the tests need; the
 * fixture's feed hands it to the source together with one shared Input and one flag set. Edges and
 * the wheel last until the next beginFrame, while held state lives on, so the tests place
 * beginFrame where a new frame matters. The flags outlive a frame and are cleared by hand. The
 * last test sends its events through SDL's real queue instead.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "platform/input/Input.h"
#include "platform/input/SdlInputSource.h"

using namespace sy;

namespace {

// Position is in logical window units with y down, as SDL reports it. Passing SDL_TOUCH_MOUSEID as
// which marks an event SDL derived from a touch.
SDL_Event mouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    e.button.which = which;
    return e;
}

SDL_Event mouseMotion(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

// x and y are fractions of the window from 0 to 1, with y down.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// A repeat other than 0 marks the key-down events SDL sends while a key stays held.
SDL_Event key(Uint32 type, SDL_Keycode k, Uint16 mod = 0, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = k;
    e.key.keysym.mod = mod;
    e.key.repeat = repeat;
    return e;
}

SDL_Event windowEvent(Uint8 which) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = which;
    return e;
}

struct SdlInputTest : ::testing::Test {
    Input in;
    SdlInputSource src;
    SdlInputSource::WindowEvents ev;
    // The flags in ev pile up over the calls; a test that wants a fresh look assigns ev = {}
    // first.
    void feed(const SDL_Event& e) { src.handle(e, in, ev); }
    // Pixel size comes first, logical window size second; equal sizes make the mouse scale 1.
    void SetUp() override { src.setSizes(1280, 720, 1280, 720); }
};

TEST_F(SdlInputTest, MouseIsThePointerWithTheOriginAtTheBottomLeft) {
    in.beginFrame();
    feed(mouseButton(SDL_MOUSEBUTTONDOWN, 100, 20));
    EXPECT_TRUE(in.pointerWentDown());
    EXPECT_TRUE(in.pointerHeld());
    // y is flipped against the height: 720 - 20 = 700.
    EXPECT_EQ(in.pointerPosition(), (Vec2{100, 700}));
    in.beginFrame();
    feed(mouseMotion(300, 360));
    EXPECT_FALSE(in.pointerWentDown());
    EXPECT_EQ(in.pointerPosition(), (Vec2{300, 360}));
    feed(mouseButton(SDL_MOUSEBUTTONDOWN, 300, 360, SDL_BUTTON_MIDDLE));  // other buttons: no pointer
    feed(mouseButton(SDL_MOUSEBUTTONUP, 300, 360, SDL_BUTTON_RIGHT));
    EXPECT_TRUE(in.pointerHeld());
    // The release carries its own position, which must count even without a motion event before
    // it.
    feed(mouseButton(SDL_MOUSEBUTTONUP, 1280, 720));
    EXPECT_TRUE(in.pointerWentUp());
    EXPECT_FALSE(in.pointerHeld());
    EXPECT_EQ(in.pointerPosition(), (Vec2{1280, 0}));
}

TEST_F(SdlInputTest, HighDpiScalesLogicalMousePositionsToPixels) {
    src.setSizes(2560, 1440, 1280, 720);
    in.beginFrame();
    feed(mouseButton(SDL_MOUSEBUTTONDOWN, 100, 100));
    // Two pixels per logical unit: x is 100 * 2 = 200, y is (720 - 100) * 2 = 1240.
    EXPECT_EQ(in.pointerPosition(), (Vec2{200, 1240}));
    // Touch positions are normalised, so they need no DPI scaling.
    feed(mouseButton(SDL_MOUSEBUTTONUP, 100, 100));
    feed(finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f));
    EXPECT_EQ(in.pointerPosition(), (Vec2{1280, 720}));
}

TEST_F(SdlInputTest, FirstFingerIsPointerZeroAndFurtherFingersTakeTheNextIds) {
    in.beginFrame();
    feed(finger(SDL_FINGERDOWN, 7, 0.25f, 0.25f));
    EXPECT_TRUE(in.pointerWentDown());
    // 0.25 * 1280 = 320 and (1 - 0.25) * 720 = 540.
    EXPECT_EQ(in.pointerPosition(), (Vec2{320, 540}));
    // A mouse event SDL made up from the touch must not press the pointer again.
    feed(mouseButton(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID));
    EXPECT_EQ(in.pointerPosition(), (Vec2{320, 540}));
    in.beginFrame();
    feed(finger(SDL_FINGERDOWN, 8, 0.9f, 0.9f));
    EXPECT_TRUE(in.pointerWentDown(1));
    EXPECT_EQ(in.pointersHeld(), 2);
    feed(finger(SDL_FINGERMOTION, 8, 0.75f, 0.75f));
    EXPECT_EQ(in.pointerPosition(1), (Vec2{960, 180}));
    feed(finger(SDL_FINGERUP, 8, 0.8f, 0.8f));
    EXPECT_TRUE(in.pointerWentUp(1));
    feed(mouseMotion(10, 10));  // the mouse does not steal a held finger's pointer
    EXPECT_FALSE(in.pointerWentDown());
    EXPECT_FALSE(in.pointerWentUp());
    EXPECT_EQ(in.pointerPosition(), (Vec2{320, 540}));
    feed(finger(SDL_FINGERMOTION, 7, 0.5f, 0.0f));
    EXPECT_EQ(in.pointerPosition(), (Vec2{640, 720}));
    // A third finger while the first holds pointer 0 takes the lowest free id again.
    in.beginFrame();
    // Finger 8 has lifted, so id 1 is free again and finger 9 gets it.
    feed(finger(SDL_FINGERDOWN, 9, 0.5f, 0.5f));
    EXPECT_TRUE(in.pointerWentDown(1));
    feed(finger(SDL_FINGERUP, 7, 1.0f, 1.0f));
    EXPECT_TRUE(in.pointerWentUp());
    EXPECT_FALSE(in.pointerHeld());
    EXPECT_TRUE(in.pointerHeld(1));
    EXPECT_EQ(in.pointerPosition(), (Vec2{1280, 0}));
    // With pointer 0 free, the next finger down takes it while finger 9 keeps pointer 1.
    in.beginFrame();
    // SDL's finger id is not tied to a pointer: finger 8 was pointer 1 earlier and is pointer 0
    // now.
    feed(finger(SDL_FINGERDOWN, 8, 0, 1));
    EXPECT_TRUE(in.pointerWentDown());
    EXPECT_EQ(in.pointerPosition(), (Vec2{0, 0}));
    EXPECT_EQ(in.pointerPosition(1), (Vec2{640, 360}));
}

TEST_F(SdlInputTest, FingersBesideAHeldMouseTakeIdsFromOneAndExtraFingersAreIgnored) {
    in.beginFrame();
    feed(mouseButton(SDL_MOUSEBUTTONDOWN, 100, 20));
    // The mouse holds pointer 0, so the fingers fill the ids from 1 up until kMaxPointers are in
    // use; the later ones get none.
    for (SDL_FingerID f = 1; f <= 12; ++f) feed(finger(SDL_FINGERDOWN, f, 0.5f, 0.5f));
    EXPECT_EQ(in.pointersHeld(), Input::kMaxPointers);
    EXPECT_EQ(in.pointerPosition(), (Vec2{100, 700})) << "the mouse keeps pointer 0";
    // A lift without a pointer must not release one that belongs to another finger.
    feed(finger(SDL_FINGERUP, 12, 0.1f, 0.1f));  // never had a pointer
    EXPECT_EQ(in.pointersHeld(), Input::kMaxPointers);
    in.beginFrame();
    feed(windowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    EXPECT_EQ(in.pointersHeld(), 0);
    // Losing focus has to release each pointer with its own edge in this frame, or a drag on a
    // further finger would never end.
    for (int id = 0; id < Input::kMaxPointers; ++id) EXPECT_TRUE(in.pointerWentUp(id)) << id;
}

TEST_F(SdlInputTest, WheelAndRightButtonAreEventsOfTheirOwn) {
    in.beginFrame();
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.preciseY = 1.5f;
    feed(wheel);
    wheel.wheel.preciseY = 1.0f;
    wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    feed(wheel);
    // Wheel steps add up within a frame and a flipped direction changes the sign: 1.5 - 1.0 = 0.5.
    EXPECT_FLOAT_EQ(in.wheel(), 0.5f);
    feed(mouseButton(SDL_MOUSEBUTTONDOWN, 300, 360, SDL_BUTTON_RIGHT));
    EXPECT_TRUE(in.rightButtonWentDown());
    EXPECT_TRUE(in.rightButtonHeld());
    EXPECT_FALSE(in.pointerHeld()) << "the right button does not press pointer 0";
    // The right button still moves pointer 0's position, though it does not press it.
    EXPECT_EQ(in.pointerPosition(), (Vec2{300, 360}));
    in.beginFrame();
    EXPECT_EQ(in.wheel(), 0) << "the wheel counts one frame";
    feed(windowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    EXPECT_TRUE(in.rightButtonWentUp());
    in.beginFrame();
    // The loss of focus has already let go of the button, so the real release that follows must
    // make no second edge.
    feed(mouseButton(SDL_MOUSEBUTTONUP, 300, 360, SDL_BUTTON_RIGHT));
    EXPECT_FALSE(in.rightButtonWentUp()) << "released once";
}

TEST_F(SdlInputTest, KeysMapAndRepeatsAreNotNewPresses) {
    const std::pair<SDL_Keycode, Key> table[] = {
        {SDLK_a, Key::A},         {SDLK_g, Key::G},        {SDLK_z, Key::Z},        {SDLK_0, Key::Num0},
        {SDLK_9, Key::Num9},      {SDLK_SPACE, Key::Space}, {SDLK_LEFT, Key::Left},  {SDLK_RIGHT, Key::Right},
        {SDLK_UP, Key::Up},       {SDLK_DOWN, Key::Down},   {SDLK_RETURN, Key::Enter}, {SDLK_ESCAPE, Key::Escape},
        {SDLK_F11, Key::F11},     {SDLK_LSHIFT, Key::LeftShift}, {SDLK_F5, Key::Unknown}, {SDLK_CAPSLOCK, Key::Unknown},
    };
    // Keys without a counterpart, here F5 and Caps Lock, must map to Unknown and not to some
    // neighbouring key.
    for (auto [sdl, k] : table) EXPECT_EQ(SdlInputSource::keyFromSdl(sdl), k) << SDL_GetKeyName(sdl);

    in.beginFrame();
    feed(key(SDL_KEYDOWN, SDLK_d));
    EXPECT_TRUE(in.keyWentDown(Key::D));
    // D also drives the Horizontal axis, to +1.
    EXPECT_EQ(in.axisRaw("Horizontal"), 1);
    in.beginFrame();
    feed(key(SDL_KEYDOWN, SDLK_d, 0, 1));  // auto-repeat
    EXPECT_FALSE(in.keyWentDown(Key::D));
    EXPECT_TRUE(in.keyHeld(Key::D));
    feed(key(SDL_KEYUP, SDLK_d));
    EXPECT_TRUE(in.keyWentUp(Key::D));
    EXPECT_FALSE(ev.toggleFullscreen);
}

TEST_F(SdlInputTest, FullscreenKeysAndWindowEvents) {
    feed(key(SDL_KEYDOWN, SDLK_F11));
    EXPECT_TRUE(ev.toggleFullscreen);
    ev = {};
    feed(key(SDL_KEYDOWN, SDLK_RETURN));
    EXPECT_FALSE(ev.toggleFullscreen);
    // Return is let go first, so that the next key-down is a fresh press and differs from the last
    // one by Alt alone.
    feed(key(SDL_KEYUP, SDLK_RETURN));
    feed(key(SDL_KEYDOWN, SDLK_RETURN, KMOD_LALT));
    EXPECT_TRUE(ev.toggleFullscreen);

    feed(windowEvent(SDL_WINDOWEVENT_SIZE_CHANGED));
    EXPECT_TRUE(ev.resized);
    EXPECT_FALSE(ev.quit);
    // Closing the window and SDL_QUIT arrive as different events but both have to set quit; ev is
    // cleared in between so that each is proved by itself.
    feed(windowEvent(SDL_WINDOWEVENT_CLOSE));
    EXPECT_TRUE(ev.quit);
    ev = {};
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    feed(quit);
    EXPECT_TRUE(ev.quit);
}

TEST_F(SdlInputTest, LosingFocusLetsGoOfHeldKeysAndThePointer) {
    in.beginFrame();
    feed(key(SDL_KEYDOWN, SDLK_LEFT));
    feed(mouseButton(SDL_MOUSEBUTTONDOWN, 10, 10));
    // The presses belong to an earlier frame, so the edges checked below come from the loss of
    // focus alone.
    in.beginFrame();
    feed(windowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    EXPECT_TRUE(ev.focusLost);
    EXPECT_FALSE(in.keyHeld(Key::Left));
    EXPECT_TRUE(in.keyWentUp(Key::Left));
    EXPECT_TRUE(in.pointerWentUp());
    // The mouse's own release later (outside the window) is not a second release.
    in.beginFrame();
    feed(mouseButton(SDL_MOUSEBUTTONUP, 10, 10));
    EXPECT_FALSE(in.pointerWentUp());
    feed(windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
    EXPECT_TRUE(ev.focusGained);
    // ev was not cleared since the loss, so regaining focus itself has to take focusLost back.
    EXPECT_FALSE(ev.focusLost);
}

TEST(SdlInputPump, EventsPushedIntoSdlsQueueReachTheInput) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
    // Drops what is already queued, so that older events cannot mix with the ones pushed below.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    Input in;
    SdlInputSource src;
    src.setSizes(800, 600, 800, 600);
    SDL_Event down = finger(SDL_FINGERDOWN, 3, 0.5f, 0.75f);
    SDL_Event k = key(SDL_KEYDOWN, SDLK_SPACE);
    SDL_Event close = windowEvent(SDL_WINDOWEVENT_CLOSE);
    // SDL_PushEvent returns 1 when the event was queued, 0 when a filter dropped it and a negative
    // value on error, so only 1 will do.
    for (SDL_Event* e : {&down, &k, &close}) ASSERT_EQ(SDL_PushEvent(e), 1) << SDL_GetError();
    in.beginFrame();
    const auto ev = src.pumpAll(in);
    EXPECT_TRUE(in.pointerWentDown());
    // 0.5 * 800 = 400 and (1 - 0.75) * 600 = 150.
    EXPECT_EQ(in.pointerPosition(), (Vec2{400, 150}));
    EXPECT_TRUE(in.keyWentDown(Key::Space));
    EXPECT_TRUE(ev.quit);
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

}  // namespace
