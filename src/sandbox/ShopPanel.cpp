#include "sandbox/ShopPanel.h"

#include <string>

#include "platform/core/Engine.h"
#include "platform/services/Settings.h"
#include "platform/ui/UiText.h"
#include "sandbox/Manger.h"

namespace sy {

namespace {
constexpr const char* kCoins = "Coins";
}

void ShopPanel::onStart() {
    Coin = settings().getInt(kCoins);
    manger.reset(engine().findFirst<Manger>());
    if (SceneObject* p = RewadPanel.get()) p->setActive(false);
    CoinUpdate();
}

void ShopPanel::onEnable() {
    Coin = settings().getInt(kCoins);
    CoinUpdate();
}

void ShopPanel::Buy(int ItemCode) {
    if (ItemCode < 0 || ItemCode >= kCodes) return;
    SpawnItems(ItemCode, price(ItemCode));
}

void ShopPanel::SpawnItems(int Code, int Ammount) {
    Coin = settings().getInt(kCoins);
    if (Coin < Ammount) {
        if (SceneObject* p = RewadPanel.get()) p->setActive(true);
        return;
    }
    Manger* m = manger.get();
    // The price is taken only once the clone exists: an empty slot costs nothing and the
    // panel stays open.
    if (!m || !spawn(*m, Code)) return;
    Coin = settings().addInt(kCoins, -static_cast<long long>(Ammount));
    CoinUpdate();
    object().setActive(false);
}

void ShopPanel::CoinUpdate() {
    Coin = settings().getInt(kCoins);
    if (UiText* t = CoinText.get()) t->setText(std::to_string(Coin) + "$");
    settings().setInt(kCoins, Coin);
    settings().save();
}

void ShopPanel::CoinChange(int i) {
    // Saturating, like every coin change: a huge i must not wrap the balance around.
    Coin = settings().addInt(kCoins, -static_cast<long long>(i));
    CoinUpdate();
}

}  // namespace sy
