// The chest of a ragdoll outside the sandbox. It wears like the other parts, over every sprite
// of its Chest (outer) and InerBody (inner) lists, but a used-up chest stays on: in a finger
// mode with falling players it reports the loss to the finger mode's hub (its event script).
#pragma once

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/InterfaceRef.h"
#include "platform/core/Ref.h"

namespace sy {

template <class>
class TypeBuilder;
class FingerModeHub;
class NewPlayground;
class SpriteRenderer;

class ChestPart : public Behaviour {
public:
    std::vector<Ref<SpriteRenderer>> Chest;     // outer layer
    std::vector<Ref<SpriteRenderer>> InerBody;  // inner layer
    Ref<NewPlayground> newPlayground;           // found before the first frame
    // The finger mode's event script, found before the first frame; empty outside the finger
    // modes.
    InterfaceRef<FingerModeHub> eventScript;
    float f = 1;
    float g = 1;
    bool Playerfall = false;  // the scene holds a falling-players controller

    static void reflect(TypeBuilder<ChestPart>& t);
    void onStart() override;
    void onContactBegin(const Contact& contact) override;

    void Damage();
};

}  // namespace sy
