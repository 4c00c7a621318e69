// The ragdoll shop of the finger modes: extra ragdolls for 100 coins each, hung upside down under
// the object tagged "Player", and 200 coins for a rewarded video. It hides once the run begins:
// ragdolls bought later would not be counted.
#pragma once

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace sy {

template <class>
class TypeBuilder;
class Button;
class UiText;

class DeathLevel : public Behaviour {
public:
    Ref<SceneObject> RegdollDeath;   // template of the ragdoll that is bought
    Ref<SceneObject> LowCoinPannel;  // shown when the coins do not cover a purchase
    Ref<Button> ADD;                 // the buy button
    Ref<UiText> TottalRagdoll;       // "x " and the number of ragdolls
    Ref<UiText> CoinText;            // the coins and "$"
    int NowRegdoll = 0;              // extra ragdolls bought so far
    int Coin = 0;                    // the coins as last read or written
    std::vector<float> XSpawnPostion;  // x offset of each extra ragdoll, by the count after buying
    Ref<SceneObject> Player;

    static constexpr int kPrice = 100;
    static constexpr int kVideoReward = 200;
    static constexpr int kMostExtra = 11;

    static void reflect(TypeBuilder<DeathLevel>& t);

    void onStart() override;
    void onUpdate() override;

    void Next();
    void RewardedVideo();
    void CheckCoin();
    void CompleteMethod(bool completed, const std::string& advertiser);

private:
    void showCount();
    bool runBegun() const;
};

}  // namespace sy
