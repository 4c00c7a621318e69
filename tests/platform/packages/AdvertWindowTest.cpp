// The simulated adverts in a real window: drawn by the window's renderer and closed by a click
// that comes in through SDL's event queue, as a player's would. Skipped where there is no display
// (run under xvfb-run to see it pass on a server).
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>

#include "platform/core/Engine.h"
#include "platform/geometry/Image.h"
#include "platform/input/Input.h"
#include "platform/packages/PackageSystems.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Window.h"
#include "platform/services/ads/Advertising.h"
#include "platform/services/promo/Promotion.h"

using namespace sy;

namespace {

TEST(AdvertWindow, InterstitialIsSeenAndClosedWithAClick) {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) GTEST_SKIP() << "no display";
    Window window;
    std::string error;
    WindowOptions options;
    options.width = 640, options.height = 360, options.vsync = false, options.highDpi = false;
    options.title = "Stickyard advert test";
    if (!window.open(options, error)) GTEST_SKIP() << "no window: " << error;

    Engine engine;
    RenderSystem render(window.makeBackend());
    Advertising ads{makeSimulatedAdProvider({.interstitialLoad = 0.05f})};
    Promotion promo;
    PackageSystems packages(engine, &render, ads, promo);
    engine.addSystem(render);
    auto frame = [&] {
        input().beginFrame();
        window.pollEvents(input());
        engine.frame(1.0f / 60);
    };
    ads.initialize();
    for (int i = 0; i < 5; ++i) frame();
    ASSERT_TRUE(ads.isInterstitialReady());
    bool closed = false;
    ads.showInterstitial([&] { closed = true; });
    for (int i = 0; i < 30; ++i) frame();  // half a second on screen
    ASSERT_NE(ads.fullScreen(), nullptr) << "it stays until closed";

    const int w = window.pixelWidth(), h = window.pixelHeight();
    const AdRect close = closeButtonRect(w, h);
    Image shot;
    const bool haveShot = render.backend().readPixels(shot);
    RecordProperty("readPixels", haveShot ? "yes" : "no");
    if (haveShot) {
        const int px = int(close.x + close.w / 2), py = h - 1 - int(close.y + close.h / 2);
        EXPECT_GT(shot.at(px, py)[0], 200) << "the close button's white cross is on screen";
    }

    // A left click at the button's centre, in window coordinates (origin top-left).
    for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
        SDL_Event e{};
        e.type = type;
        e.button.windowID = SDL_GetWindowID(window.sdlWindow());
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        e.button.x = int(close.x + close.w / 2);
        e.button.y = h - int(close.y + close.h / 2);
        SDL_PushEvent(&e);
        frame();
    }
    frame();
    EXPECT_EQ(ads.fullScreen(), nullptr);
    EXPECT_FALSE(engine.suspended());
    EXPECT_TRUE(closed);
}

}  // namespace
