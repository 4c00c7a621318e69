// The advertising facade: one object that survives scene loads, reached through `instance`,
// fixing where a banner goes and what stands in when no interstitial is ready. It grants
// nothing: callers that pay for a rewarded video ask the advertising package themselves.
#pragma once

#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace sy {

template <class>
class TypeBuilder;

class EasyAds : public Behaviour {
public:
    // The live facade; empty when none exists (callers then ask for no advert).
    static inline Ref<EasyAds> instance;

    static void reflect(TypeBuilder<EasyAds>& t);

    void onCreate() override;
    void onStart() override;

    // A smart (full-width) banner at the top of the screen.
    void showBanner();
    // Hides the banner only when one is on screen.
    void hideBanner();
    // An interstitial if one is ready, else a rewarded video if one is ready, else nothing.
    void ShowInterstitial();
    void RewardedVideo();
    // The facade's rewarded-video callback: deliberately grants nothing.
    void CompleteMethod(bool completed, const std::string& advertiser);
};

}  // namespace sy
