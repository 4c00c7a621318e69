// A wheel rolling through a puzzle level: when it runs into a part of a living enemy it tears
// that part off and kills the enemy. Parts of dead enemies, and parts with no enemy two levels
// up (a sandbox ragdoll's), are left alone.
#pragma once

#include "platform/core/Behaviour.h"

namespace sy {

class Wheel : public Behaviour {
public:
    void onContactBegin(const Contact& contact) override;

private:
    bool reportedPart_ = false;
};

}  // namespace sy
