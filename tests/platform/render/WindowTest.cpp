// A real window under an X server: Xvfb is started here when no display is set (tools/bootstrap
// installs it), so the test runs the same on a desktop, in CI and in a bare container.
#include <gtest/gtest.h>

#include <SDL.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>

#include "platform/core/Assets.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/RenderTypes.h"
#include "platform/render/Sprite.h"
#include "platform/render/Window.h"
#include "platform/services/AppServices.h"
#include "support/XServer.h"

using namespace sy;
using sy::test::XServer;

namespace {

// One X server serves the whole suite, because starting it for each test would be slow; the
// windows themselves belong to the tests.
struct WindowTest : ::testing::Test {
    static inline std::unique_ptr<XServer> server;
    static void SetUpTestSuite() { server = std::make_unique<XServer>(); }
    static void TearDownTestSuite() { server.reset(); }
    void SetUp() override {
        // A machine without Xvfb skips the test, but an installed Xvfb that gives no display is a
        // failure, so a broken setup cannot pass as a skip. Both macros return from SetUp, and
        // gtest then leaves out the test body.
        if (!XServer::available()) {
            if (access("/usr/bin/Xvfb", X_OK) != 0) GTEST_SKIP() << "no display and no Xvfb (run tools/bootstrap)";
            FAIL() << "Xvfb is installed but did not start";
        }
        registerRenderTypes();
    }
    // Opening or resizing a window writes its size into the shared appServices(), which outlives
    // the test. Putting 1280 x 720 back keeps later tests independent of the order they run in.
    void TearDown() override { appServices().setScreenSize(1280, 720); }
};

// Differs from the 1280 x 720 that default options give, so a window that ignored the request
// would be noticed.
WindowOptions small() {
    WindowOptions o;
    o.width = 640;
    o.height = 360;
    return o;
}

// Counts y upwards as the world does, while image rows run down from the top: in a picture 720
// high, 715 from the bottom is row 4.
std::array<int, 3> rgb(const Image& img, int x, int yFromBottom) {
    const auto* p = img.at(x, img.height - 1 - yFromBottom);
    return {p[0], p[1], p[2]};
}

TEST_F(WindowTest, DemoSceneRendersInARealWindowAndCapturesToPng) {
    Window window;
    std::string error;
    ASSERT_TRUE(window.open({}, error)) << error;
    EXPECT_EQ(window.pixelWidth(), 1280);
    EXPECT_EQ(window.pixelHeight(), 720);
    EXPECT_EQ(appServices().screenWidth(), 1280);

    Assets assets(STICKYARD_SOURCE_ASSETS);
    registerSpriteAssets(assets);
    Engine engine;
    engine.setAssets(&assets);
    auto scene = assets.buildScene("RenderDemo", 0, error);
    ASSERT_TRUE(scene) << error;
    engine.replaceScene(std::move(scene));
    RenderSystem render(window.makeBackend());
    engine.addSystem(render);

    const auto file = std::filesystem::temp_directory_path() / "sy_window_capture.png";
    // A picture left by an earlier run must not be mistaken for this run's capture.
    std::filesystem::remove(file);
    for (int i = 0; i < 3; ++i) {
        input().beginFrame();
        window.pollEvents(input());
        // The capture is asked for before the frame that fulfils it. Waiting for the third frame
        // gives the scene two complete frames first.
        if (i == 2) captureScreenshot(file);
        engine.frame(1.0f / 60);
    }
    ASSERT_EQ(render.captures().size(), 1u);
    ASSERT_TRUE(render.captures()[0].ok) << render.captures()[0].error;
    EXPECT_GE(render.lastStats().submissions, 5);

    Image png;
    ASSERT_TRUE(loadPicture(file, png, error)) << error;
    ASSERT_EQ(png.width, 1280);
    ASSERT_EQ(png.height, 720);
    // 72 pixels per unit with the world origin at (640, 360) from the bottom-left.
    EXPECT_EQ(rgb(png, 5, 715), (std::array<int, 3>{0xbd, 0xe0, 0xfe}));  // sky in the top-left corner
    // World coordinates times 72 are added to the origin: 3 x 72 = 216 to the right and 2.5 x 72 =
    // 180 down.
    EXPECT_EQ(rgb(png, 640 + 216, 360 - 180), (std::array<int, 3>{230, 51, 51}));  // the red block at (3, -2.5)
    // A block 2 units wide reaches 72 pixels to either side of its centre, so 60 pixels out is
    // still inside it.
    EXPECT_EQ(rgb(png, 640 + 216 + 60, 360 - 180), (std::array<int, 3>{230, 51, 51}));  // 2 units wide
    EXPECT_EQ(rgb(png, 640 + 360, 360 + 230), (std::array<int, 3>{0xff, 0xd1, 0x66}));  // the sun at (5, 3.2)
    EXPECT_EQ(rgb(png, 640 + 5 * 72, 360 + 72), (std::array<int, 3>{0x1b, 0x1b, 0x1f}));  // the wire at (5, 1)
    EXPECT_EQ(rgb(png, 100, 360 - 288), (std::array<int, 3>{0x6a, 0x99, 0x4e}));  // the ground at y = -4
    if (!std::getenv("STICKYARD_KEEP_CAPTURE")) std::filesystem::remove(file);
    // The system is declared after the engine and so is destroyed before it; taking it out first
    // keeps the engine from holding on to a system that is gone.
    engine.removeSystem(render);
}

TEST_F(WindowTest, OpensAtTheSizeAskedForInEitherShape) {
    for (const bool tall : {false, true}) {
        Window window;
        std::string error;
        WindowOptions o = small();
        if (tall) std::swap(o.width, o.height);
        ASSERT_TRUE(window.open(o, error)) << error;
        window.pollEvents(input());
        EXPECT_EQ(window.pixelWidth(), o.width);
        EXPECT_EQ(window.pixelHeight(), o.height);
    }
}

// Needs no display, as portraitSize() is plain arithmetic. 90% of 1080 is 972, and 972 x 9 / 16 =
// 546.75 is cut to 546. On the narrow display that width would not fit, so 90% of 400 gives 360
// and the height follows as 360 x 16 / 9 = 640.
TEST(PortraitSize, IsNineBySixteenAndNinetyPercentOfTheDisplayHigh) {
    const WindowSize tall = portraitSize(1920, 1080);
    EXPECT_EQ(tall.height, 972);
    EXPECT_EQ(tall.width, 546);
    const WindowSize narrow = portraitSize(400, 1080);  // a narrow display: the width decides
    EXPECT_EQ(narrow.width, 360);
    EXPECT_EQ(narrow.height, 640);
}

TEST_F(WindowTest, PortraitFitsTheDisplayAndFramesSleepWithoutVsync) {
    Window window;
    std::string error;
    ASSERT_TRUE(window.open(small(), error)) << error;
    EXPECT_EQ(window.pixelWidth(), 640);
    window.setPortrait(true);
    window.pollEvents(input());
    SDL_Rect usable{};
    // The usable bounds leave out desktop panels, so the expected size is computed from them and
    // not from the full display mode.
    ASSERT_EQ(SDL_GetDisplayUsableBounds(SDL_GetWindowDisplayIndex(window.sdlWindow()), &usable), 0);
    const WindowSize fit = portraitSize(usable.w, usable.h);
    // SDL gives this size in window coordinates, which can differ from pixels on a high-density
    // display; the fit is therefore compared here and not with pixelWidth().
    int w = 0, h = 0;
    SDL_GetWindowSize(window.sdlWindow(), &w, &h);
    EXPECT_EQ(w, fit.width);
    EXPECT_EQ(h, fit.height);
    EXPECT_LT(window.pixelWidth(), window.pixelHeight());
    EXPECT_EQ(appServices().screenWidth(), window.pixelWidth());
    EXPECT_EQ(appServices().screenHeight(), window.pixelHeight());
    const int portraitWidth = window.pixelWidth();
    // The repeated call must also leave the remembered landscape size alone, or the return to 640
    // x 360 below would fail.
    window.setPortrait(true);  // already portrait: nothing changes
    EXPECT_EQ(window.pixelWidth(), portraitWidth);
    window.setPortrait(false);  // back to the landscape size it had
    window.pollEvents(input());
    EXPECT_EQ(window.pixelWidth(), 640);
    EXPECT_EQ(window.pixelHeight(), 360);

    // Whatever the driver claims, frames are paced: ten frames at 50 per second take 0.2 s.
    window.waitForNextFrame(50);
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < 10; ++i) window.waitForNextFrame(50);
    const double spent = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    // There is a lower bound only, with 0.03 s of slack for timer rounding, because a busy machine
    // may take longer without being wrong.
    EXPECT_GE(spent, 0.17);

    // A window close asks to quit.
    SDL_Event close{};
    close.type = SDL_WINDOWEVENT;
    close.window.event = SDL_WINDOWEVENT_CLOSE;
    // The event carries the window's id so that it is addressed to this window.
    close.window.windowID = SDL_GetWindowID(window.sdlWindow());
    SDL_PushEvent(&close);
    window.pollEvents(input());
    EXPECT_TRUE(window.quitRequested());
}

TEST_F(WindowTest, FullscreenTogglesAndAnUnknownDriverIsAClearError) {
    Window window;
    std::string error;
    ASSERT_TRUE(window.open(small(), error)) << error;
    window.toggleFullscreen();
    window.pollEvents(input());
    EXPECT_TRUE(window.fullscreen());
    window.toggleFullscreen();
    window.pollEvents(input());
    EXPECT_FALSE(window.fullscreen());
    window.close();

    Window other;
    WindowOptions bad;
    bad.renderDriver = "no-such-driver";
    EXPECT_FALSE(other.open(bad, error));
    EXPECT_NE(error.find("no-such-driver"), std::string::npos);
    // After a failed open the object must report itself closed, not half open.
    EXPECT_FALSE(other.isOpen());
}

}  // namespace
