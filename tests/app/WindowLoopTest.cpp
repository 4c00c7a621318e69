// The window loop itself, in a real window under an X server: what it does when the window loses
// the focus and when the player asks for fullscreen. The game runs in this process, a few frames
// at a time, with window events and clicks put on SDL's queue as the desktop would send them.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>

#include "app/Game.h"
#include "platform/core/Engine.h"
#include "platform/services/AppServices.h"
#include "platform/services/DisplaySettings.h"
#include "platform/services/Settings.h"
#include "platform/services/promo/Promotion.h"
#include "support/RunGame.h"
#include "support/XServer.h"

using namespace sy;
using sy::test::XServer;

namespace {

struct WindowLoop : ::testing::Test {
    static inline std::unique_ptr<XServer> server;
    static void SetUpTestSuite() { server = std::make_unique<XServer>(); }
    static void TearDownTestSuite() { server.reset(); }

    test::TempDir dir;
    std::unique_ptr<Game> game;

    void SetUp() override {
        if (!XServer::available()) {
            if (access("/usr/bin/Xvfb", X_OK) != 0) GTEST_SKIP() << "no display and no Xvfb (run tools/bootstrap)";
            FAIL() << "Xvfb is installed but did not start";
        }
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    void TearDown() override {
        game.reset();
        appServices().noteFullscreen(false);
    }
    // A windowed game on MainMenu that runs `frames` frames per runWindowed().
    void open(long long frames) {
        Options o;
        o.scene = "MainMenu";
        o.frames = frames;
        o.dataDir = dir.file("data");
        game = std::make_unique<Game>(o);
        std::string error;
        ASSERT_TRUE(game->start(error)) << error;
        run();  // the window maps and settles
        promotion().hide();  // the menu's pop-up, shown once a launch, would take the clicks
    }
    void run() { ASSERT_EQ(game->runWindowed(), 0); }
    static void windowEvent(SDL_WindowEventID id) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = static_cast<Uint8>(id);
        SDL_PushEvent(&e);
    }
    static void key(SDL_Keycode k) {
        for (Uint32 type : {Uint32(SDL_KEYDOWN), Uint32(SDL_KEYUP)}) {
            SDL_Event e{};
            e.type = type;
            e.key.keysym.sym = k;
            SDL_PushEvent(&e);
        }
    }
    // A left click at a point of the 1280 x 720 window (pixels from the top-left, as SDL has them),
    // pressed in one run and released in the next.
    void click(int x, int y) {
        for (Uint32 type : {Uint32(SDL_MOUSEBUTTONDOWN), Uint32(SDL_MOUSEBUTTONUP)}) {
            SDL_Event e{};
            e.type = type;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x;
            e.button.y = y;
            SDL_PushEvent(&e);
            run();
        }
    }
};

// The focus pause suspends the engine as a full-screen advert does: the clock and everything on
// it stand while the window is in the background, and the time scale is never touched. It wakes
// only what it put to sleep: an advert's suspension outlives the focus coming back.
TEST_F(WindowLoop, LosingTheFocusSuspendsTheGameOnlyWhenTheSettingSaysSo) {
    open(6);
    Engine& engine = game->engine();
    engine.clock().timeScale = 0.5f;
    windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    run();

    struct Case {
        bool pauseSetting;
        bool advertOpen;
        bool standsWhileAway, suspendedAfter;
        const char* what;
    } cases[] = {
        {false, false, false, false, "the setting off: the game plays on in the background"},
        {true, false, true, false, "the setting on: suspended while away, running again after"},
        {true, true, true, true, "an advert's suspension stays after the focus comes back"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        setPauseOnFocusLoss(c.pauseSetting);
        engine.setSuspended(c.advertOpen);
        windowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
        run();
        const double away = engine.clock().time;
        run();
        EXPECT_EQ(engine.suspended(), c.standsWhileAway || c.advertOpen);
        if (c.standsWhileAway) EXPECT_EQ(engine.clock().time, away) << "game time stands";
        else EXPECT_GT(engine.clock().time, away);
        EXPECT_EQ(engine.clock().timeScale, 0.5f);
        windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
        run();
        EXPECT_EQ(engine.suspended(), c.suspendedAfter);
        EXPECT_EQ(engine.clock().timeScale, 0.5f);
        engine.setSuspended(false);
        const double back = engine.clock().time;
        run();
        EXPECT_GT(engine.clock().time, back);
    }
}

// Fullscreen from the settings screen and from F11: the window follows at once, the choice is
// stored, the next launch opens as it was left, and leaving fullscreen gives the window back its
// own size (with no window manager to restore it, and for a window that opened fullscreen).
TEST_F(WindowLoop, FullscreenFollowsTheSettingsScreenAndF11AndIsKeptForTheNextLaunch) {
    open(4);
    const int windowedHeight = appServices().screenHeight();
    EXPECT_EQ(windowedHeight, 720);
    click(640, 720 - 52);         // SETTINGS
    click(640 - 200, 360 + 92);   // FULLSCREEN
    run();
    EXPECT_TRUE(appServices().fullscreen());
    EXPECT_TRUE(fullscreenWanted());
    EXPECT_GT(appServices().screenHeight(), windowedHeight) << "the window fills the 1920 x 1080 screen";
    key(SDLK_F11);
    run();
    run();
    EXPECT_FALSE(appServices().fullscreen());
    EXPECT_EQ(appServices().screenHeight(), windowedHeight);
    key(SDLK_F11);  // fullscreen again, and so it is left
    run();

    game.reset();
    open(4);
    EXPECT_TRUE(appServices().fullscreen()) << "opened fullscreen, as it was left";
    EXPECT_GT(appServices().screenHeight(), windowedHeight);
    key(SDLK_F11);
    run();
    run();
    EXPECT_FALSE(appServices().fullscreen());
    EXPECT_FALSE(fullscreenWanted()) << "F11 is remembered as chosen";
    EXPECT_EQ(appServices().screenHeight(), windowedHeight);
}

}  // namespace
