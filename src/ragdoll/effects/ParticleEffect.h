// Makes a one-off effect clean up after itself: the effect's object is destroyed one second of
// game time after it is switched on. Switching it on again within that second does not push
// the end back.
#pragma once

#include "platform/core/Behaviour.h"

namespace sy {

class ParticleEffect : public Behaviour {
public:
    static constexpr float kLifetime = 1.0f;  // seconds of game time
    void onEnable() override;
};

}  // namespace sy
