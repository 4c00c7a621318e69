// The packages' demo scene (assets/scenes/PackagesDemo.json): a ground traced from its sprite, a
// building that breaks where balls hit it, a chain to cut with a swipe, and the simulated adverts
// and promotion on keys. Nothing of the game uses it; it shows each package at work.
//
//   Space  drop a ball over the building     B  banner on / off
//   I      interstitial                       R  rewarded video
//   P      promotion pop-up                   swipe across the chain to cut it
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace sy {

template <class>
class TypeBuilder;

class PackagesDemo : public Behaviour {
public:
    Ref<SceneObject> building;
    // Balls drop from this far above the building.
    float dropHeight = 4;

    static void reflect(TypeBuilder<PackagesDemo>& t);

    void onStart() override;
    void onUpdate() override;

    void DropBall();
    void ToggleBanner();
    void ShowInterstitial();
    void ShowRewardedVideo();
    void ShowPromotion();

    int cuts() const { return cuts_; }
    int balls() const { return balls_; }

private:
    void swipe();

    bool swiping_ = false;
    Vec2 lastPointer_{0, 0};
    int cuts_ = 0;
    int balls_ = 0;
};

}  // namespace sy
