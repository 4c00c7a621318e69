// Chips thrown out by a blast: the particle system on the same object flies its chips up and
// out, and they fall onto the solid ground under the blast and lie there until they fade, instead
// of falling through it. They are drawn only: loose bodies would push the ragdolls about and
// change how a level or a finger mode plays out.
#pragma once

#include "platform/core/Behaviour.h"

namespace sy {

class Debris : public Behaviour {
public:
    static constexpr float kSearchDepth = 8;  // world units looked down for ground
    void onEnable() override;
};

}  // namespace sy
