/*
 * Sells extra ragdolls for stored coins and hangs each one under the player object. A purchase
 * reads the stored coins again, checks everything it needs, and only then charges, stores and
 * builds. NowRegdoll ties the steps together: it gives the count label, the purchase limit and the
 * index of the next offset. The shop switches its own object off once the run has left the START
 * state.
 */
#include "finger/DeathLevel.h"

#include "finger/GameController.h"
#include "platform/core/Engine.h"
#include "platform/core/Reflect.h"
#include "platform/services/Settings.h"
#include "platform/services/ads/Advertising.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiText.h"
#include "shell/StoredKeys.h"

namespace sy {

void DeathLevel::reflect(TypeBuilder<DeathLevel>& t) {
    t.field("RegdollDeath", &DeathLevel::RegdollDeath).field("LowCoinPannel", &DeathLevel::LowCoinPannel);
    t.field("ADD", &DeathLevel::ADD).field("TottalRagdoll", &DeathLevel::TottalRagdoll);
    t.field("CoinText", &DeathLevel::CoinText).field("NowRegdoll", &DeathLevel::NowRegdoll);
    t.field("Coin", &DeathLevel::Coin).field("XSpawnPostion", &DeathLevel::XSpawnPostion);
    t.field("Player", &DeathLevel::Player);
    t.op("Next", &DeathLevel::Next).op("RewardedVideo", &DeathLevel::RewardedVideo).op("CheckCoin", &DeathLevel::CheckCoin);
}

void DeathLevel::onStart() {
    Player.reset(engine().findWithTag("Player"));
    showCount();
    CheckCoin();
}

void DeathLevel::onUpdate() {
    if (runBegun()) object().setActive(false);
}

// Without a controller the run counts as not begun, so the shop stays open.
bool DeathLevel::runBegun() const {
    const GameController* controller = GameController::Instance.get();
    return controller && controller->GameState() != GAMESTATE::START;
}

void DeathLevel::CheckCoin() {
    Coin = settings().getInt(keys::Coins);
    if (UiText* text = CoinText.get()) text->setText(std::to_string(Coin) + "$");
}

void DeathLevel::showCount() {
    // One more than the number bought: 0 bought shows "x 1", and the full 11 shows "x 12".
    if (UiText* text = TottalRagdoll.get()) text->setText("x " + std::to_string(NowRegdoll + 1));
    // Dimmed once the last one is bought.
    if (Button* add = ADD.get()) add->setInteractable(NowRegdoll < kMostExtra);
}

void DeathLevel::Next() {
    if (runBegun()) return;
    CheckCoin();
    // With 99 coins the panel opens and nothing is taken; exactly 100 is enough and leaves 0.
    if (Coin < kPrice) {
        if (SceneObject* panel = LowCoinPannel.get()) panel->setActive(true);
        return;
    }
    if (NowRegdoll >= kMostExtra) return;
    // Checked before any coin is taken: a purchase that cannot hang its ragdoll takes nothing.
    const int slot = NowRegdoll + 1;
    SceneObject* hanger = Player.get();
    const SceneObject* ragdoll = RegdollDeath.get();
    // The first purchase reads offset 1, not 0, so eleven purchases need a list of twelve offsets.
    if (!hanger || !ragdoll || slot >= static_cast<int>(XSpawnPostion.size())) return;

    NowRegdoll = slot;
    Coin -= kPrice;
    if (UiText* text = CoinText.get()) text->setText(std::to_string(Coin) + "$");
    settings().setInt(keys::Coins, Coin);
    SceneObject& bought = instantiate(*ragdoll, {0, 0, 0}, Quat{1, 0, 0, 0});
    bought.setParent(hanger, Keep::WorldPosition);
    // Local position and angles are relative to the parent, so they come after setParent, which
    // keeps the world position and would otherwise recompute them.
    bought.setLocalPosition({XSpawnPostion[static_cast<size_t>(slot)], -2.5f, 0});
    bought.setLocalEulerAngles({0, 0, 180});
    showCount();
}

void DeathLevel::RewardedVideo() {
    if (!advertising().isRewardedVideoReady()) return;
    // The shop may be gone by the time the video closes (the player went back): hold it weakly.
    Ref<DeathLevel> self(this);
    advertising().showRewardedVideo([self](bool completed, const std::string& advertiser) {
        if (DeathLevel* shop = self.get()) shop->CompleteMethod(completed, advertiser);
    });
    // Granted as the video starts, watched to the end or not.
    Coin = keys::addCoins(kVideoReward);
    CheckCoin();
    if (SceneObject* panel = LowCoinPannel.get()) panel->setActive(false);
}

void DeathLevel::CompleteMethod(bool, const std::string&) {}

}  // namespace sy
