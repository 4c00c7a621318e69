// What a ragdoll chest outside the sandbox needs from a finger mode: in a run with falling
// players it reports each chest worn through, so the mode can count its ragdolls down. The finger
// modes live in a module above this one: their event script implements FingerModeHub, and their
// falling player carries FallingPlayerMark; ChestPart finds both in the scene by these types
// (findImplementer<...>() from platform/core/InterfaceRef.h).
#pragma once

namespace sy {

class FingerModeHub {
public:
    // A chest's inner layer is used up while the scene has a falling player. The chest stays on.
    virtual void fallingRagdollDied() = 0;

protected:
    ~FingerModeHub() = default;
};

// Marks the finger modes' falling player: while one is in the scene, chests report their end.
class FallingPlayerMark {
protected:
    ~FallingPlayerMark() = default;
};

}  // namespace sy
