/*
 * Does all its work in onEnable: the win is stored and the coins paid first, and the interstitial
 * is skipped when no EasyAds instance exists.
 */
#include "levels/flow/LevelComplete.h"

#include "platform/core/Engine.h"
#include "platform/services/Settings.h"
#include "shell/EasyAds.h"
#include "shell/StoredKeys.h"

namespace sy {

void LevelComplete::onEnable() {
    settings().setInt(engine().activeScene().name(), 1);
    keys::addCoins(kReward);
    if (EasyAds* ads = EasyAds::instance.get()) ads->ShowInterstitial();
}

}  // namespace sy
