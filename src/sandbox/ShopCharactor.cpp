/*
 * Supplies what the purchase flow in ShopPanel leaves to each shop: the price of a code and the
 * clone it buys.
 */
#include "sandbox/ShopCharactor.h"

#include <array>

#include "platform/core/Reflect.h"
#include "platform/ui/UiText.h"
#include "sandbox/Manger.h"

namespace sy {

namespace {
// By code; code 16 is free.
constexpr std::array<int, ShopPanel::kCodes> kPrices{1000, 500, 500, 500, 500, 500, 500, 500, 500, 500, 500, 2500, 3000, 3000, 3000, 5000, 0, 500, 800, 800, 1000};
}  // namespace

void ShopCharactor::reflect(TypeBuilder<ShopCharactor>& t) {
    t.field("CoinText", &ShopCharactor::CoinText);
    t.field("RewadPanel", &ShopCharactor::RewadPanel);
    t.field("Coin", &ShopCharactor::Coin);
    t.op("Buy", &ShopCharactor::Buy);
    t.op("CoinUpdate", &ShopCharactor::CoinUpdate);
    t.op("CoinChange", &ShopCharactor::CoinChange);
}

// The range test guards the table read. Code 11 costs 2500; code 21 gives 0, the same as the free
// code 16, so 0 does not mark a bad code.
int ShopCharactor::price(int code) const { return code >= 0 && code < kCodes ? kPrices[static_cast<size_t>(code)] : 0; }

// A null result makes ShopPanel keep the coins untouched.
SceneObject* ShopCharactor::spawn(Manger& m, int code) const { return m.SpawnBuyCharactor(code); }

}  // namespace sy
