// How hard an object hits (DamgeValue) and how tough a sandbox ragdoll is (HealthValue). Settings
// only: the damage receivers (body parts, machines, buildings, cars) read them.
#pragma once

#include "platform/core/Behaviour.h"

namespace sy {

template <class>
class TypeBuilder;

class Damage : public Behaviour {
public:
    // Read by every damage receiver; in whole hundreds it is the sandbox parts' extra wear.
    int DamgeValue = 0;
    // Read by a sandbox part with ExtraHealth whose object or an ancestor carries this Damage.
    int HealthValue = 0;

    static void reflect(TypeBuilder<Damage>& t);
};

}  // namespace sy
