// The win panel: each time it is shown it stores the level as won (its key, the scene's name,
// reads 1), pays 150 coins and asks for an interstitial. The HUD template stores the panel
// switched off, so nothing is paid when the HUD is cloned.
#pragma once

#include "platform/core/Behaviour.h"

namespace sy {

class LevelComplete : public Behaviour {
public:
    static constexpr int kReward = 150;
    void onEnable() override;
};

}  // namespace sy
