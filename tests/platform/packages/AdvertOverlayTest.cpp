/*
 * Runs simulated adverts through the engine, draws them with the software renderer and checks the
 * resulting pixels, the layout and the answer to input. A test asks Advertising for an advert,
 * steps the engine, and the overlay draws it as a client of the render system, from which the
 * picture is read back. Adverts load in engine time, so a frame longer than the load time must
 * pass after initialize before one can be shown. Input comes from the shared input(), which has to
 * be reset between tests. The banner layout test needs no engine and measures through a bare
 * render queue.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/geometry/Image.h"
#include "platform/input/Input.h"
#include "platform/packages/AdvertOverlay.h"
#include "platform/render/GlyphAtlas.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/RenderQueue.h"
#include "platform/render/RenderSystem.h"
#include "platform/services/ads/Advertising.h"

using namespace sy;

namespace {

constexpr int kW = 640, kH = 360;

// The simulated adverts drawn by the software renderer: the pixels the player would see.
struct AdvertOverlayTest : ::testing::Test {
    Engine engine;
    // Loads take 0.1 s, less than the 0.2 s frame that ends SetUp, so each kind can be shown at
    // once. The overlay is built from ads, so ads has to be declared before it.
    Advertising ads{makeSimulatedAdProvider({.bannerLoad = 0.1f, .interstitialLoad = 0.1f, .rewardedLoad = 0.1f, .rewardedLength = 2})};
    AdvertOverlay overlay{ads};
    std::unique_ptr<RenderSystem> render;

    void SetUp() override {
        std::string error;
        auto backend = makeSoftwareBackend(kW, kH, &error);
        ASSERT_TRUE(backend) << error;
        render = std::make_unique<RenderSystem>(std::move(backend));
        engine.addSystem(ads);
        engine.addSystem(overlay);
        engine.addSystem(*render);
        render->addClient(overlay, AdvertOverlay::kDrawOrder);
        // The input is shared by the whole process; keys or pointers left held by an earlier test
        // would otherwise act on the advert here.
        input().reset();
        ads.initialize();
        frame(0.2f);
    }
    // The input frame ends after the engine has run, so a press made by a test just before this
    // call is still a fresh edge when the systems see it, and is old by the next call.
    void frame(float dt = 0.1f) {
        engine.frame(dt);
        input().beginFrame();
    }
    Image pixels() {
        Image out;
        EXPECT_TRUE(render->backend().readPixels(out));
        return out;
    }
    // Pixel at screen position p (origin bottom-left), as 0..255 channels.
    static const std::uint8_t* at(const Image& img, Vec2 p) { return img.at(int(p.x), img.height - 1 - int(p.y)); }
    static Vec2 centre(const AdRect& r) { return {r.x + r.w / 2, r.y + r.h / 2}; }
};

TEST_F(AdvertOverlayTest, BannerStripIsDrawnAtItsEdge) {
    ads.showBanner(BannerPosition::Top, BannerType::Smart);
    frame();
    const Image img = pixels();
    const AdRect r = bannerRect(kW, kH, BannerPosition::Top, BannerType::Smart);
    // Far to the right and low in the strip, to meet plain background and neither badge nor text.
    const auto* inStrip = at(img, {r.x + r.w * 0.9f, r.y + r.h * 0.3f});
    EXPECT_LT(inStrip[0], 60) << "the dark strip";
    // y grows upwards here, so 5 less than the top banner's lower edge is outside it.
    const auto* below = at(img, {r.x + r.w * 0.9f, r.y - 5});
    EXPECT_NE(below[0], inStrip[0]) << "nothing drawn outside the strip";
}

// The badge sits at the strip's left end and the text beside it, never under it, both inside the
// strip: on desktop windows, where the game's banner keeps its text centred, and on phones held
// upright and in the 320-pixel plain banner, where the text is wider than the room right of the
// badge and shrinks.
TEST(AdvertBanner, BadgeAndTextLieApartInsideTheStripAtEverySize) {
    // The layout depends on measured text, so without fonts the checks below would mean nothing.
    ASSERT_TRUE(GlyphAtlas::instance().fontsAvailable());
    struct Box {
        Vec2 lo, hi;
    };
    for (const Vec2 screen : {Vec2(1280, 720), Vec2(1920, 1080), Vec2(1024, 768), Vec2(640, 360), Vec2(720, 1280),
                              Vec2(1080, 1920), Vec2(1080, 2340), Vec2(360, 640), Vec2(320, 480)})
        for (const BannerType type : {BannerType::Smart, BannerType::Plain, BannerType::Adaptive}) {
            SCOPED_TRACE(testing::Message() << screen.x << "x" << screen.y << ", type " << int(type));
            RenderQueue q;
            q.beginFrame(int(screen.x), int(screen.y));
            q.beginScreenPass();
            const AdRect a = bannerRect(int(screen.x), int(screen.y), BannerPosition::Top, type);
            const Rect strip{a.x, a.y, a.w, a.h};
            const AdvertOverlay::BannerLayout l = AdvertOverlay::bannerLayout(q, strip);
            const Box badge{{l.badge.x, l.badge.y}, {l.badge.x + l.badge.w, l.badge.y + l.badge.h}};
            // textCentre is the middle of the block, so the box reaches half its size to each
            // side: a 300 wide block centred on 400 spans 250 to 550.
            const Box text{l.textCentre - l.textBlock * 0.5f, l.textCentre + l.textBlock * 0.5f};
            EXPECT_LT(badge.hi.x, text.lo.x) << "the badge (.. " << badge.hi.x << ") reaches into the text (" << text.lo.x
                                             << " ..)";
            for (const Box& b : {badge, text}) {
                // Half a pixel of slack applies to the height only; sideways the boxes must fit
                // exactly.
                EXPECT_TRUE(b.lo.x >= strip.x && b.hi.x <= strip.x + strip.w && b.lo.y >= strip.y - 0.5f &&
                            b.hi.y <= strip.y + strip.h + 0.5f)
                    << b.lo.x << "," << b.lo.y << " .. " << b.hi.x << "," << b.hi.y << " leaves the strip";
            }
            // The limit is 14 pixels, or 42 % of the height for strips under about 33 pixels: a 50
            // pixel strip asks for 14, a 30 pixel one for 12.6.
            EXPECT_GE(l.textSize, std::min(14.0f, strip.h * 0.42f)) << "still readable";
            if (screen.x > screen.y && type == BannerType::Smart) {
                EXPECT_FLOAT_EQ(l.textCentre.x, strip.x + strip.w / 2) << "the game's banner on a desktop is as it was";
            }
        }
}

TEST_F(AdvertOverlayTest, FullScreenAdvertShowsItsCloseButtonAndAPressClosesIt) {
    bool closed = false;
    ads.showInterstitial([&] { closed = true; });
    frame();
    ASSERT_TRUE(engine.suspended());
    const Image img = pixels();
    const AdRect close = closeButtonRect(kW, kH);
    const auto* cross = at(img, centre(close));
    EXPECT_GT(cross[0], 200) << "the white cross at the button's centre";
    // Straight below the centre and near the button's lower edge, where the diagonal strokes of
    // the cross do not reach.
    const auto* buttonFill = at(img, {close.x + close.w * 0.5f, close.y + close.h * 0.15f});
    EXPECT_LT(buttonFill[0], 60) << "on a dark button";
    const auto* card = at(img, {kW / 2.0f, kH * 0.3f});
    // Channel 2 is blue.
    EXPECT_GT(card[2], 150) << "the advert's blue card covers the screen";

    input().pointerPress(centre(close));
    frame();
    // The advert is gone and the engine runs again within the frame of the press; the callback is
    // checked only after one more frame.
    EXPECT_EQ(ads.fullScreen(), nullptr);
    EXPECT_FALSE(engine.suspended());
    input().pointerRelease(centre(close));
    frame();
    EXPECT_TRUE(closed);
}

// Held upright the full-screen advert's card is narrow: its title and line stay on the card
// rather than running over the dark backdrop at its sides.
TEST(AdvertFullScreen, TextStaysOnTheCardUpright) {
    // Two upright phone sizes, and a landscape one to show that the wide card holds its text as
    // well.
    for (const Vec2 screen : {Vec2(720, 1280), Vec2(1080, 2340), Vec2(1280, 720)}) {
        SCOPED_TRACE(testing::Message() << screen.x << "x" << screen.y);
        const int w = int(screen.x), h = int(screen.y);
        Engine engine;
        Advertising ads{makeSimulatedAdProvider({.interstitialLoad = 0.1f})};
        AdvertOverlay overlay{ads};
        std::string error;
        auto backend = makeSoftwareBackend(w, h, &error);
        ASSERT_TRUE(backend) << error;
        RenderSystem render(std::move(backend));
        engine.addSystem(ads);
        engine.addSystem(overlay);
        engine.addSystem(render);
        render.addClient(overlay, AdvertOverlay::kDrawOrder);
        input().reset();
        ads.initialize();
        // Longer than the 0.1 s load, so the interstitial is ready when it is asked for.
        engine.frame(0.2f);
        ads.showInterstitial([] {});
        engine.frame(0.1f);
        ASSERT_NE(ads.fullScreen(), nullptr);
        Image img;
        ASSERT_TRUE(render.backend().readPixels(img));
        // The card spans 12 % to 88 % of the width; its text sits in the middle fifth of the height.
        int outside = 0;
        for (int y = int(h * 0.4f); y < int(h * 0.6f); ++y)
            for (int x = 0; x < w; ++x) {
                // Skips the card with a pixel of slack for its soft edge: at 720 wide, columns 85
                // to 634 are left out and the rest is searched.
                if (x >= int(w * 0.12f) - 1 && x <= int(w * 0.88f) + 1) continue;
                const std::uint8_t* p = img.at(x, y);
                // A pixel counts as text when all three channels are bright; the dark backdrop
                // stays below that.
                if (p[0] > 120 && p[1] > 120 && p[2] > 120) ++outside;
            }
        EXPECT_EQ(outside, 0) << "light text pixels beside the card";
    }
    // Leaves the shared input clean for whichever test runs next.
    input().reset();
}

TEST_F(AdvertOverlayTest, BackKeyClosesARewardedVideoEarly) {
    // Empty until the callback runs, which tells a video that never reported back from one that
    // reported false.
    std::optional<bool> completed;
    ads.showRewardedVideo([&](bool done, const std::string&) { completed = done; });
    // Half a second into a video of 2 s, so the key press below comes well before its end.
    frame(0.5f);
    input().keyPress(Key::Escape);
    frame();
    input().keyRelease(Key::Escape);
    frame();
    ASSERT_TRUE(completed.has_value());
    EXPECT_FALSE(*completed);
}

}  // namespace
