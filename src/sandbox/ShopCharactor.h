// The sandbox's character shop: codes 0 to 20 of the manager's EpicCharactor, at the character
// price table.
#pragma once

#include "sandbox/ShopPanel.h"

namespace sy {

template <class>
class TypeBuilder;

class ShopCharactor : public ShopPanel {
public:
    static void reflect(TypeBuilder<ShopCharactor>& t);
    int price(int code) const override;

protected:
    SceneObject* spawn(Manger& m, int code) const override;
};

}  // namespace sy
