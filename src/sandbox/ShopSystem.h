// The sandbox's item shop: codes 0 to 20 of the manager's BuyItems, at the item price table.
#pragma once

#include "sandbox/ShopPanel.h"

namespace sy {

template <class>
class TypeBuilder;

class ShopSystem : public ShopPanel {
public:
    static void reflect(TypeBuilder<ShopSystem>& t);
    int price(int code) const override;

protected:
    SceneObject* spawn(Manger& m, int code) const override;
};

}  // namespace sy
