/*
 * Supplies the two answers that differ from shop to shop: the price of a code, read from a fixed
 * table, and the clone the manager makes for it.
 */
#include "sandbox/ShopSystem.h"

#include <array>

#include "platform/core/Reflect.h"
#include "platform/ui/UiText.h"
#include "sandbox/Manger.h"

namespace sy {

namespace {
// By code; code 16 is free.
constexpr std::array<int, ShopPanel::kCodes> kPrices{500, 700, 600, 600, 800, 800, 1300, 1300, 2000, 2000, 2000, 2500, 3000, 3000, 3000, 5000, 0, 500, 800, 800, 1000};
}  // namespace

void ShopSystem::reflect(TypeBuilder<ShopSystem>& t) {
    t.field("CoinText", &ShopSystem::CoinText);
    t.field("RewadPanel", &ShopSystem::RewadPanel);
    t.field("Coin", &ShopSystem::Coin);
    t.op("Buy", &ShopSystem::Buy);
    t.op("CoinUpdate", &ShopSystem::CoinUpdate);
    t.op("CoinChange", &ShopSystem::CoinChange);
}

// The range test guards the array index. Code -1 or 21 gives 0, the same answer as the free code
// 16, so a price of 0 does not prove that a code is valid.
int ShopSystem::price(int code) const { return code >= 0 && code < kCodes ? kPrices[static_cast<size_t>(code)] : 0; }

SceneObject* ShopSystem::spawn(Manger& m, int code) const { return m.SpawnBuyItem(code); }

}  // namespace sy
