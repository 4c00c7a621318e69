/*
 * Drives the advertising system frame by frame against a simulated provider with known load times,
 * and checks when adverts become ready, how they hold up the game and when their callbacks arrive.
 * The fixture registers the system with an engine, so loading and callbacks advance when a test
 * runs frames. The usual path is initialise, run until loaded, show, close, then one more frame to
 * deliver the callback. A counting behaviour stands for the game and shows whether its hooks ran.
 * The two plain tests at the end need no engine and cover layout and the choice of provider.
 */
#include <gtest/gtest.h>

#include <thread>

#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/services/Settings.h"
#include "platform/services/ads/Advertising.h"

using namespace sy;

namespace {

struct UpdateCounter : Behaviour {
    int updates = 0;
    void onUpdate() override { ++updates; }
};

// Screen size handed to both the layout and the press handling; the two must agree, or a press
// aimed at the close button would miss it.
constexpr int kW = 1280, kH = 720;

struct AdvertisingTest : ::testing::Test {
    Engine engine;
    // Delays are in seconds and differ per format, so a test can stop at a moment when one format
    // is ready and the next is not.
    Advertising ads{makeSimulatedAdProvider({.bannerLoad = 1, .interstitialLoad = 2, .rewardedLoad = 3, .rewardedLength = 5})};
    UpdateCounter* counter = nullptr;

    void SetUp() override {
        engine.addSystem(ads);
        counter = &engine.createObject("counter").add<UpdateCounter>();
        // A frame of zero length starts the counter without using up any load time.
        engine.frame(0.0f);  // the counter starts
    }
    // Advances the engine in equal steps: run(2) makes 8 frames of 0.25. The small tolerance stops
    // rounding in the sum from adding an extra frame, which would upset tests that stop one step
    // short of a limit.
    void run(float seconds, float step = 0.25f) {
        for (float t = 0; t < seconds - 1e-4f; t += step) engine.frame(step);
    }
    void pressClose() {
        // Aims at the middle of the button as the layout reports it, so the tests hold no button
        // coordinates of their own.
        const AdRect r = closeButtonRect(kW, kH);
        EXPECT_TRUE(ads.pointerPressed({r.x + r.w / 2, r.y + r.h / 2}, kW, kH));
    }
};

TEST_F(AdvertisingTest, FormatsBecomeReadyOnlyAfterTheirLoadDelay) {
    run(10);
    EXPECT_FALSE(ads.isInterstitialReady()) << "nothing loads before initialise";
    ads.initialize();
    EXPECT_FALSE(ads.isInterstitialReady());
    EXPECT_FALSE(ads.isRewardedVideoReady());
    // Stops one frame short of the 2 second interstitial load. The next 0.25 reaches it, and a
    // further 1.0 reaches the 3 seconds of the rewarded video.
    run(1.75f);
    EXPECT_FALSE(ads.isInterstitialReady());
    run(0.25f);
    EXPECT_TRUE(ads.isInterstitialReady());
    EXPECT_FALSE(ads.isRewardedVideoReady());
    run(1.0f);
    EXPECT_TRUE(ads.isRewardedVideoReady());
}

TEST_F(AdvertisingTest, LoadingRunsOnRealTimeEvenAtTimeScaleZero) {
    // Scaled game time stands still here, so a loader that counted it would never finish.
    engine.clock().timeScale = 0;
    ads.initialize();
    run(2);
    EXPECT_TRUE(ads.isInterstitialReady());
}

TEST_F(AdvertisingTest, RewardedVideoCompletesOnlyWhenWatchedToTheEnd) {
    struct Case {
        float watch;
        bool completed;
    };
    // The limit is 5 seconds: 4.75 is one frame short and 8 is well past. The frame that later
    // delivers the result would bring 4.75 up to 5, so the false expected there also shows that
    // the outcome is fixed at the close.
    for (Case c : {Case{1.0f, false}, Case{4.75f, false}, Case{5.0f, true}, Case{8.0f, true}}) {
        SCOPED_TRACE(c.watch);
        // Each case has its own system, since a shown video would have to load again. It must
        // leave the engine at the end of the pass, before it is destroyed.
        Advertising local{makeSimulatedAdProvider({.rewardedLoad = 0.5f, .rewardedLength = 5})};
        engine.addSystem(local);
        local.initialize();
        run(0.5f);
        ASSERT_TRUE(local.isRewardedVideoReady());
        std::vector<std::pair<bool, std::string>> results;
        local.showRewardedVideo([&](bool done, const std::string& who) { results.emplace_back(done, who); });
        ASSERT_NE(local.fullScreen(), nullptr);
        EXPECT_FALSE(local.isRewardedVideoReady()) << "taken while on screen";
        run(c.watch);
        local.closeFullScreen();
        EXPECT_TRUE(results.empty()) << "never called from inside the close";
        engine.frame(0.25f);
        // Exactly one result, so a callback that is lost or delivered twice fails here.
        ASSERT_EQ(results.size(), 1u);
        EXPECT_EQ(results[0].first, c.completed);
        EXPECT_EQ(results[0].second, "simulated");
        engine.removeSystem(local);
    }
}

TEST_F(AdvertisingTest, FullScreenAdvertSuspendsTheGameWithoutTouchingTheTimeScale) {
    // The second pass reuses the same system. Its 2.5 seconds of frames also cover the 2 second
    // reload after the first advert.
    for (float scale : {1.0f, 0.0f}) {
        SCOPED_TRACE(scale);
        engine.clock().timeScale = scale;
        ads.initialize();
        run(2.5f);
        ASSERT_TRUE(ads.isInterstitialReady());
        bool closed = false;
        ads.showInterstitial([&] { closed = true; });
        EXPECT_TRUE(engine.suspended());
        const int updates = counter->updates;
        // Both values are taken after the show and compared after 3 seconds of frames, so any hook
        // or clock step under the advert would show.
        const double gameTime = engine.clock().time;
        run(3);
        EXPECT_EQ(counter->updates, updates) << "no hooks while the advert is up";
        EXPECT_EQ(engine.clock().time, gameTime);
        // Exact comparison works because twelve steps of 0.25 add up to 3 without rounding.
        EXPECT_EQ(ads.fullScreen()->shownFor, 3.0f);
        pressClose();
        EXPECT_FALSE(engine.suspended());
        EXPECT_EQ(engine.clock().timeScale, scale) << "a paused level stays paused";
        EXPECT_FALSE(closed);
        engine.frame(0.25f);
        EXPECT_TRUE(closed);
        // The hook runs again in the first frame after the close, even at time scale zero, so
        // suspension and time scale are separate switches.
        EXPECT_EQ(counter->updates, updates + 1);
    }
}

TEST_F(AdvertisingTest, CallbacksRunOnTheMainThreadInsideTheFrameLoop) {
    ads.initialize();
    run(3);
    std::thread::id calledOn;
    // Starts at a value no frame count can have, so a callback that never came cannot match.
    long long calledInFrame = -1;
    ads.showRewardedVideo([&](bool, const std::string&) {
        calledOn = std::this_thread::get_id();
        calledInFrame = engine.clock().frameCount;
    });
    run(1);
    // The close happens between frames, so the callback is due in the next one, with the count one
    // higher.
    const long long closedIn = engine.clock().frameCount;
    pressClose();
    engine.frame(0.25f);
    EXPECT_EQ(calledOn, std::this_thread::get_id());
    EXPECT_EQ(calledInFrame, closedIn + 1);
}

TEST_F(AdvertisingTest, EachFormatReloadsAfterItIsShown) {
    ads.initialize();
    run(2);
    ads.showInterstitial();
    pressClose();
    engine.frame(0.25f);
    EXPECT_FALSE(ads.isInterstitialReady());
    // With the frame above this makes 1.75 seconds since the close, still under the 2 second load.
    // The next 0.5 passes the limit.
    run(1.5f);
    EXPECT_FALSE(ads.isInterstitialReady());
    run(0.5f);
    EXPECT_TRUE(ads.isInterstitialReady());
}

TEST_F(AdvertisingTest, ShowsThatAreNotReadyDoNothing) {
    ads.initialize();
    bool called = false;
    ads.showInterstitial([&] { called = true; });
    ads.showRewardedVideo([&](bool, const std::string&) { called = true; });
    EXPECT_EQ(ads.fullScreen(), nullptr);
    EXPECT_FALSE(engine.suspended());
    // Long enough for both formats to load, which shows that a refused show is dropped and not
    // kept until an advert is ready.
    run(10);
    EXPECT_FALSE(called);
}

TEST_F(AdvertisingTest, OnlyOneFullScreenAdvertAtATime) {
    ads.initialize();
    run(3);
    int closes = 0;
    ads.showInterstitial([&] { ++closes; });
    EXPECT_FALSE(ads.isRewardedVideoReady()) << "nothing else is ready while one is up";
    ads.showRewardedVideo([&](bool, const std::string&) { ++closes; });
    EXPECT_EQ(ads.fullScreen()->format, AdFormat::Interstitial);
    ads.closeFullScreen();
    engine.frame(0.25f);
    // One close for two shows: the callback of the refused video is discarded. That video stayed
    // loaded and is ready again once the screen is free.
    EXPECT_EQ(closes, 1);
    EXPECT_TRUE(ads.isRewardedVideoReady());
}

TEST_F(AdvertisingTest, NoneProviderIsNeverReady) {
    ads.setProvider(makeNoAdProvider());
    ads.initialize();
    ads.showBanner(BannerPosition::Top, BannerType::Smart);
    bool called = false;
    // Thirty seconds is far beyond any delay of the simulated provider, so a provider left in
    // place by mistake would be ready by now.
    run(30, 1.0f);
    ads.showInterstitial([&] { called = true; });
    ads.showRewardedVideo([&](bool, const std::string&) { called = true; });
    run(1);
    EXPECT_FALSE(ads.isInterstitialReady());
    EXPECT_FALSE(ads.isRewardedVideoReady());
    EXPECT_FALSE(ads.bannerOnScreen());
    EXPECT_FALSE(engine.suspended());
    EXPECT_FALSE(called);
}

TEST_F(AdvertisingTest, BannerAppearsOnceLoadedAndHidesUntilAskedAgain) {
    ads.initialize();
    ads.showBanner(BannerPosition::Bottom, BannerType::Plain);
    EXPECT_FALSE(ads.bannerOnScreen()) << "asked for, not yet loaded";
    run(1);
    ASSERT_TRUE(ads.bannerOnScreen());
    EXPECT_EQ(ads.banner()->position, BannerPosition::Bottom);
    ads.showBanner(BannerPosition::Top, BannerType::Smart);
    EXPECT_EQ(ads.banner()->position, BannerPosition::Top) << "a second show moves it";
    ads.hideBanner();
    EXPECT_FALSE(ads.bannerOnScreen());
    // Outlasts the 1 second banner load, so a finished load must not bring the banner back by
    // itself. The next show then needs no frame to put it on screen.
    run(5);
    EXPECT_FALSE(ads.bannerOnScreen()) << "hidden banners stay hidden";
    ads.showBanner(BannerPosition::Top, BannerType::Adaptive);
    EXPECT_TRUE(ads.bannerOnScreen()) << "reloaded while hidden";
}

TEST_F(AdvertisingTest, PressesOnAnAdvertAreTakenAndOnlyTheCloseButtonCloses) {
    ads.initialize();
    run(2);
    EXPECT_FALSE(ads.pointerPressed({10, 10}, kW, kH)) << "no advert: the game gets the press";
    ads.showInterstitial();
    // The middle of the screen is away from the close button: the advert takes the press and stays
    // open.
    EXPECT_TRUE(ads.pointerPressed({kW / 2.0f, kH / 2.0f}, kW, kH));
    EXPECT_NE(ads.fullScreen(), nullptr);
    pressClose();
    EXPECT_EQ(ads.fullScreen(), nullptr);
}

TEST(AdLayout, BannersSitAtTheirEdgeAndFitTheScreen) {
    for (auto [w, h] : {std::pair{1280, 720}, std::pair{720, 1280}, std::pair{320, 240}}) {
        for (BannerType type : {BannerType::Plain, BannerType::Smart, BannerType::Adaptive}) {
            AdRect top = bannerRect(w, h, BannerPosition::Top, type);
            AdRect bottom = bannerRect(w, h, BannerPosition::Bottom, type);
            // Heights are measured upwards from the bottom edge, so a top banner ends at h and a
            // bottom one starts at 0.
            EXPECT_FLOAT_EQ(top.y + top.h, float(h));
            EXPECT_FLOAT_EQ(bottom.y, 0.0f);
            EXPECT_GT(top.h, 0);
            // A banner stays under a quarter of the height, for example below 60 on the 240 high
            // screen.
            EXPECT_LT(top.h, 0.25f * float(h));
            EXPECT_LE(top.x + top.w, float(w));
            // A plain banner may be narrower than the screen, while the other two types span its
            // full width.
            if (type != BannerType::Plain) {
                EXPECT_FLOAT_EQ(top.w, float(w));
            }
        }
        AdRect close = closeButtonRect(w, h);
        EXPECT_LE(close.x + close.w, float(w));
        EXPECT_LE(close.y + close.h, float(h));
        EXPECT_GE(close.w, 44.0f);
    }
}

TEST(AdConfiguration, CommandLineThenSettingThenSimulated) {
    Settings store;
    // The setting is read through the installed store, so the store is taken out again before it
    // goes out of scope.
    Settings::install(&store);
    Advertising ads;
    std::string error;
    EXPECT_TRUE(configureAdvertising(ads, std::string("none"), &error));
    EXPECT_EQ(ads.providerName(), "none");
    // Names are matched with their case: "Simulated" is refused where "simulated" is accepted, and
    // the error quotes what was given.
    EXPECT_FALSE(configureAdvertising(ads, std::string("Simulated"), &error));
    EXPECT_NE(error.find("'Simulated'"), std::string::npos) << error;
    EXPECT_EQ(ads.providerName(), "none") << "a refused choice changes nothing";
    // With no command line choice and nothing stored, the default replaces the "none" chosen
    // earlier.
    EXPECT_TRUE(configureAdvertising(ads, std::nullopt));
    EXPECT_EQ(ads.providerName(), "simulated");
    store.setString(kAdProviderSetting, "none");
    EXPECT_TRUE(configureAdvertising(ads, std::nullopt));
    EXPECT_EQ(ads.providerName(), "none");
    EXPECT_TRUE(configureAdvertising(ads, std::string("simulated")));
    EXPECT_EQ(ads.providerName(), "simulated") << "the command line wins over the setting";
    Settings::install(nullptr);
}

}  // namespace
