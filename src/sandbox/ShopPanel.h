// What the item shop and the character shop share: the balance label, the reward panel shown
// when the balance is too low, and the purchase. A purchase is not an unlock: it has the
// manager clone the bought template once at the spawn point, takes the price and closes the
// panel; nothing about it is stored.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace sy {

class Manger;
class UiText;

class ShopPanel : public Behaviour {
public:
    static constexpr int kCodes = 21;

    Ref<UiText> CoinText;
    Ref<SceneObject> RewadPanel;
    Ref<Manger> manger;
    int Coin = 0;

    void onStart() override;
    void onEnable() override;

    // Looks up the price of `ItemCode` and buys; codes outside 0 to 20 do nothing.
    void Buy(int ItemCode);
    void SpawnItems(int Code, int Ammount);
    void CoinUpdate();
    void CoinChange(int i);

    // The price of a code in this shop's table (codes 0 to 20).
    virtual int price(int code) const = 0;

protected:
    // Has the manager clone the template of `code`; the clone, or nullptr when there is none.
    virtual SceneObject* spawn(Manger& m, int code) const = 0;
};

}  // namespace sy
