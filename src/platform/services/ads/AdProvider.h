// Advert providers: where the advertising package gets its adverts. A provider only loads
// adverts and says which formats are ready; the package itself (Advertising.h) shows them,
// suspends the game under full-screen ones and delivers the callbacks.
//
// Two providers exist: "simulated" (adverts drawn by the game, ready after a short load delay,
// reloading after each show) and "none" (nothing is ever ready).
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace sy {

enum class AdFormat { Banner, Interstitial, Rewarded };

class AdProvider {
public:
    virtual ~AdProvider() = default;
    // "simulated" or "none"; also the advertiser reported with a rewarded video's result.
    virtual std::string name() const = 0;
    // Starts loading every format. Called once by Advertising::initialize.
    virtual void initialize() = 0;
    // Advances loading by `seconds` of real (unscaled) time; called every frame.
    virtual void update(float seconds) = 0;
    // Whether an advert of this format is loaded and can be shown now.
    virtual bool ready(AdFormat format) const = 0;
    // Hands the loaded advert over for showing; false when none is ready. The provider loads the
    // next one once `finished` is called for that format.
    virtual bool take(AdFormat format) = 0;
    // The advert taken last of this format has gone from the screen: load the next.
    virtual void finished(AdFormat format) = 0;
    // Seconds a rewarded video runs before it counts as watched to the end.
    virtual float rewardedLength() const = 0;
};

// Timings of the simulated provider, in real seconds.
struct SimulatedAdTimings {
    float bannerLoad = 1.0f;
    float interstitialLoad = 2.0f;
    float rewardedLoad = 3.0f;
    float rewardedLength = 5.0f;
};

std::unique_ptr<AdProvider> makeSimulatedAdProvider(SimulatedAdTimings timings = {});
std::unique_ptr<AdProvider> makeNoAdProvider();
// "simulated" or "none" (exact, lower case); nullptr for any other name.
std::unique_ptr<AdProvider> makeAdProvider(std::string_view name);

}  // namespace sy
