// The finger modes' button handlers (start, hold check, restart, back), the banner, and the
// count of ragdolls still standing in a "Crush Mod" run, counted down by each worn-out chest.
#pragma once

#include "platform/core/Behaviour.h"
#include "ragdoll/hubs/FingerModeHub.h"

namespace sy {

template <class>
class TypeBuilder;

class EventScript : public Behaviour, public FingerModeHub {
public:
    int TotalRegdoll = 0;  // ragdolls still standing; set by the start button, never below 0

    static void reflect(TypeBuilder<EventScript>& t);

    void onStart() override;

    void StartGame();
    void CheckHold();
    void ResetGame();
    void Back();
    // A ragdoll chest wore out.
    void kill();
    void fallingRagdollDied() override { kill(); }
};

}  // namespace sy
