// A playground helper: clones a template every `Interval` seconds of game time at this object's
// position (plus a random spread along x), optionally giving each clone a lifetime. The
// playground scene uses it to keep dropping hurting rocks on ragdolls, machines and buildings
// and to set off blasts, so the whole ragdoll model can be watched at work.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace sy {

template <class>
class TypeBuilder;

class TimedSpawner : public Behaviour {
public:
    Ref<SceneObject> Template;
    float Delay = 1;        // seconds before the first clone
    float Interval = 2;     // seconds between clones
    float Spread = 0;       // clones land within +-Spread of this object's x
    float Lifetime = 0;     // seconds before a clone is removed; 0 keeps it
    int Count = 0;          // clones to make; 0 never stops

    static void reflect(TypeBuilder<TimedSpawner>& t);
    void onStart() override;

    // Clones the template once, now.
    void SpawnOne();

private:
    Routine run();
    int made_ = 0;
};

}  // namespace sy
