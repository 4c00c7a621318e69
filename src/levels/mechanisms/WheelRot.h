// Spins its object about its own vertical (y) axis at 180 degrees per second, for pieces that
// turn on the spot; the x and z angles are left as they are.
#pragma once

#include "platform/core/Behaviour.h"

namespace sy {

class WheelRot : public Behaviour {
public:
    static constexpr float kDegreesPerSecond = 180;

    void onUpdate() override;
};

}  // namespace sy
