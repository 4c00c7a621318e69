/*
 * Stands in for advert loading with one countdown per format, and also offers a provider that
 * never has an advert. A slot goes from loading to loaded as update() runs its delay down, take()
 * claims it, and finished() starts the delay again. Both take() and finished() leave a slot alone
 * unless it is in the state they expect, so initialize() has to come first or nothing ever loads.
 */
#include "platform/services/ads/AdProvider.h"

#include <array>

namespace sy {
namespace {

// Relies on the enumerators running from 0 to 2 without gaps; a fourth format would need a longer
// slots_ array and its own delay in startLoading().
constexpr size_t index(AdFormat f) { return static_cast<size_t>(f); }

// Each format is either loading (counting down its delay), loaded, or taken (on screen, waiting
// for `finished` before it starts loading again).
class SimulatedAdProvider : public AdProvider {
public:
    explicit SimulatedAdProvider(SimulatedAdTimings t) : timings_(t) {}

    std::string name() const override { return "simulated"; }

    void initialize() override {
        for (AdFormat f : {AdFormat::Banner, AdFormat::Interstitial, AdFormat::Rewarded}) startLoading(f);
    }

    void update(float seconds) override {
        // Written as a negated test so that NaN is turned away along with zero and negative steps;
        // once in `left`, a NaN would never compare as <= 0 and the slot would load forever.
        if (!(seconds > 0)) return;
        for (Slot& s : slots_)
            if (s.state == State::Loading) {
                s.left -= seconds;
                if (s.left <= 0) s.state = State::Loaded;
            }
    }

    bool ready(AdFormat f) const override { return slots_[index(f)].state == State::Loaded; }

    bool take(AdFormat f) override {
        Slot& s = slots_[index(f)];
        if (s.state != State::Loaded) return false;
        s.state = State::Taken;
        return true;
    }

    void finished(AdFormat f) override {
        // A repeated or stray call must not restart a running countdown or throw away a loaded
        // advert.
        if (slots_[index(f)].state == State::Taken) startLoading(f);
    }

    float rewardedLength() const override { return timings_.rewardedLength; }

private:
    enum class State { Idle, Loading, Loaded, Taken };
    struct Slot {
        State state = State::Idle;
        float left = 0;
    };

    void startLoading(AdFormat f) {
        const float delay = f == AdFormat::Banner         ? timings_.bannerLoad
                            : f == AdFormat::Interstitial ? timings_.interstitialLoad
                                                          : timings_.rewardedLoad;
        Slot& s = slots_[index(f)];
        s.left = delay;
        // A zero delay still waits for the next update, so nothing is ready inside initialize().
        s.state = State::Loading;
    }

    SimulatedAdTimings timings_;
    std::array<Slot, 3> slots_{};
};

class NoAdProvider : public AdProvider {
public:
    std::string name() const override { return "none"; }
    void initialize() override {}
    void update(float) override {}
    bool ready(AdFormat) const override { return false; }
    bool take(AdFormat) override { return false; }
    void finished(AdFormat) override {}
    float rewardedLength() const override { return 0; }
};

}  // namespace

std::unique_ptr<AdProvider> makeSimulatedAdProvider(SimulatedAdTimings timings) {
    return std::make_unique<SimulatedAdProvider>(timings);
}

std::unique_ptr<AdProvider> makeNoAdProvider() { return std::make_unique<NoAdProvider>(); }

std::unique_ptr<AdProvider> makeAdProvider(std::string_view name) {
    if (name == "simulated") return makeSimulatedAdProvider();
    if (name == "none") return makeNoAdProvider();
    return nullptr;
}

}  // namespace sy
