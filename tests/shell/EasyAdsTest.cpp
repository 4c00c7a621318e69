/*
 * Drives the advert facade against a provider whose readiness is switched by hand, and reads the
 * outcome from the advert service, the provider's counters and the store. Requests go from the
 * facade to the service, which takes adverts from the provider. Each test starts in a scene that
 * holds the facade, one frame after loading. The service must be installed and added to the engine
 * before that load, and must outlive the engine.
 */
#include <gtest/gtest.h>

#include "ShellFixture.h"
#include "platform/services/ads/Advertising.h"
#include "shell/EasyAds.h"
#include "shell/StoredKeys.h"

using namespace sy;

namespace {

// A provider whose readiness the test sets by hand, counting what was taken.
struct HandProvider : AdProvider {
    bool banner = false, interstitial = false, rewarded = false;
    int takenInterstitials = 0, takenRewarded = 0;
    std::string name() const override { return "hand"; }
    void initialize() override {}
    void update(float) override {}
    bool ready(AdFormat f) const override {
        // Anything other than a banner or an interstitial is answered with the rewarded flag.
        return f == AdFormat::Banner ? banner : f == AdFormat::Interstitial ? interstitial : rewarded;
    }
    bool take(AdFormat f) override {
        // A refused take is not counted, so the counters hold only adverts really handed out.
        // Taking does not clear the flag: a format stays ready until the test changes it.
        if (!ready(f)) return false;
        if (f == AdFormat::Interstitial) ++takenInterstitials;
        if (f == AdFormat::Rewarded) ++takenRewarded;
        return true;
    }
    void finished(AdFormat) override {}
    float rewardedLength() const override { return 1; }
};

struct FacadeTest : test::ShellFixture {
    HandProvider* provider = nullptr;
    std::unique_ptr<Advertising> ads;

    void SetUp() override {
        ShellFixture::SetUp();
        auto p = std::make_unique<HandProvider>();
        // The plain pointer is kept before ownership moves into the service; it is valid until ads
        // is reset.
        provider = p.get();
        ads = std::make_unique<Advertising>(std::move(p));
        Advertising::install(ads.get());
        engine->addSystem(*ads);
        write("scenes/Ads.json", R"({"objects": [{"name": "EasyAds", "components": [{"type": "EasyAds"}]}]})");
        write("scenes/Empty.json", R"({"objects": []})");
        setBuildList({"Ads", "Empty"});
        ASSERT_TRUE(engine->loadSceneNow("Ads"));
        frames(1);
    }
    void TearDown() override {
        // The engine runs *ads as a system, so it goes first; the installed pointer is cleared
        // before the service itself is destroyed.
        engine.reset();
        Advertising::install(nullptr);
        ads.reset();
        ShellFixture::TearDown();
    }
};

TEST_F(FacadeTest, InitialisesOnceAndStaysTheOnlyFacadeAcrossLoads) {
    EXPECT_TRUE(ads->initialized());
    EasyAds* first = EasyAds::instance.get();
    ASSERT_NE(first, nullptr);
    // The empty scene shows that the facade lives on without its own scene; loading Ads again then
    // brings a second copy, which has to give way.
    ASSERT_TRUE(engine->loadSceneNow("Empty"));
    ASSERT_TRUE(engine->loadSceneNow("Ads"));
    frames(1);
    EXPECT_EQ(engine->findAll<EasyAds>().size(), 1u);
    EXPECT_EQ(EasyAds::instance.get(), first);
}

TEST_F(FacadeTest, InterstitialFallsBackToARewardedVideoThatGrantsNothing) {
    provider->rewarded = true;
    EasyAds::instance->ShowInterstitial();
    ASSERT_NE(ads->fullScreen(), nullptr);
    EXPECT_EQ(ads->fullScreen()->format, AdFormat::Rewarded);
    EXPECT_EQ(provider->takenRewarded, 1);
    // 80 frames of 0.02 s make 1.6 s, past the rewarded length of 1 s, so the missing reward is
    // not due to closing early.
    for (int i = 0; i < 80; ++i) engine->frame(0.02f);  // watched to the end
    ads->closeFullScreen();
    frames(2);  // the completion callback arrives
    EXPECT_EQ(ads->fullScreen(), nullptr);
    EXPECT_EQ(store.getInt(keys::Coins), 0);
    // Stricter than the coin check, which also reads 0 when the key is absent: nothing at all was
    // written.
    EXPECT_TRUE(store.entries().empty());

    // The rewarded flag is still set, so both formats are ready and the interstitial has to win;
    // the rewarded count stays at 1.
    provider->interstitial = true;
    EasyAds::instance->ShowInterstitial();
    ASSERT_NE(ads->fullScreen(), nullptr);
    EXPECT_EQ(ads->fullScreen()->format, AdFormat::Interstitial);
    EXPECT_EQ(provider->takenRewarded, 1);
    ads->closeFullScreen();
    frames(1);

    // With neither ready, both calls must pass without opening anything.
    provider->interstitial = provider->rewarded = false;
    EasyAds::instance->ShowInterstitial();
    EasyAds::instance->RewardedVideo();
    EXPECT_EQ(ads->fullScreen(), nullptr);
}

TEST_F(FacadeTest, HideBannerAsksOnlyWhenABannerIsOnScreen) {
    // A banner asked for but not loaded yet is not on screen: the guard must leave the request
    // alone, so the banner still appears once loaded (the package's hide would drop it).
    EasyAds::instance->showBanner();
    EXPECT_FALSE(ads->bannerOnScreen());
    EasyAds::instance->hideBanner();
    // Only now can the earlier request be filled, and the next frame does it without a second
    // showBanner.
    provider->banner = true;
    frames(1);
    ASSERT_TRUE(ads->bannerOnScreen());
    EXPECT_EQ(ads->banner()->position, BannerPosition::Top);
    EXPECT_EQ(ads->banner()->type, BannerType::Smart);
    EasyAds::instance->hideBanner();
    EXPECT_FALSE(ads->bannerOnScreen());
}

}  // namespace
