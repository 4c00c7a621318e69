/*
 * Passes the game's advert requests to the advertising service and keeps one facade alive across
 * scenes. onCreate claims the instance slot and onStart starts the service. Requests for
 * full-screen adverts check readiness first, and one that cannot be met is dropped without telling
 * the caller.
 */
#include "shell/EasyAds.h"

#include "platform/core/Engine.h"
#include "platform/core/Reflect.h"
#include "platform/services/ads/Advertising.h"

namespace sy {

void EasyAds::reflect(TypeBuilder<EasyAds>& t) {
    t.op("showBanner", &EasyAds::showBanner).op("hideBanner", &EasyAds::hideBanner);
    t.op("ShowInterstitial", &EasyAds::ShowInterstitial).op("RewardedVideo", &EasyAds::RewardedVideo);
}

void EasyAds::onCreate() { claimSingleInstance(instance, *this, Persist::Yes); }

void EasyAds::onStart() { advertising().initialize(); }

void EasyAds::showBanner() { advertising().showBanner(BannerPosition::Top, BannerType::Smart); }

void EasyAds::hideBanner() {
    if (advertising().bannerOnScreen()) advertising().hideBanner();
}

void EasyAds::ShowInterstitial() {
    if (advertising().isInterstitialReady()) {
        advertising().showInterstitial();
    } else if (advertising().isRewardedVideoReady()) {
        // RewardedVideo checks readiness again because it is also an entry point of its own.
        RewardedVideo();
    }
}

void EasyAds::RewardedVideo() {
    if (!advertising().isRewardedVideoReady()) return;
    // The callback may arrive after this facade is gone (never in practice: it lives until the
    // application ends), so it holds a weak reference.
    Ref<EasyAds> self(this);
    // The lambda holds its own copy of self, so it stays valid after this call returns.
    advertising().showRewardedVideo([self](bool completed, const std::string& advertiser) {
        if (EasyAds* ads = self.get()) ads->CompleteMethod(completed, advertiser);
    });
}

void EasyAds::CompleteMethod(bool, const std::string&) {}

}  // namespace sy
