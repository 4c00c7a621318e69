// A breakable building. Its impact component (destructible-sprite package) calls GetDamge on
// every impact; a hitter with a Damage takes its DamgeValue off Health, and the hit that takes
// Health below 0 asks the package's fracturer to break the sprite. Later hits ask again, for
// whatever the package left on the object.
#pragma once

#include "platform/core/Behaviour.h"

namespace sy {

template <class>
class TypeBuilder;

class BuldingDamage : public Behaviour {
public:
    float Health = 100;

    static void reflect(TypeBuilder<BuldingDamage>& t);
    void GetDamge();
};

}  // namespace sy
