// A hanging ragdoll of "Crush Mod". It does not follow the finger: the armed one only counts the
// score and drives the spawn timetable, and the run ends when the event script has counted every
// ragdoll's chest worn out.
#pragma once

#include "finger/FingerPlayer.h"
#include "ragdoll/hubs/FingerModeHub.h"

namespace sy {

class PlayerFall : public FingerPlayer, public FallingPlayerMark {
public:
    // Left empty: a scene holds several of these.
    static inline Ref<PlayerFall> Instance;

    static void reflect(TypeBuilder<PlayerFall>& t);
};

}  // namespace sy
