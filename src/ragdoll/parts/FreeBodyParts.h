// A limb, head, stomach or hips of a sandbox ragdoll. It wears like BodyParts, with two sandbox
// rules on top: a hitter's Damage adds DamgeValue / 100 (whole hundreds) of extra wear to every
// hit from then on, and the ragdoll's own Damage (HealthValue / 100) can raise the starting wear
// of parts marked ExtraHealth. A part whose inner layer falls below 0.5 loses its Balance.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/InterfaceRef.h"

namespace sy {

template <class>
class TypeBuilder;
class SandboxHub;

class FreeBodyParts : public Behaviour {
public:
    InterfaceRef<SandboxHub> newPlayground;  // the sandbox manager, found before the first frame
    bool ExtraHealth = false;   // take the starting wear from the ragdoll's HealthValue
    float f = 1;
    float g = 1;
    float h = 0;  // extra wear per hit, from the last hitter that had a Damage

    static void reflect(TypeBuilder<FreeBodyParts>& t);
    void onStart() override;
    void onContactBegin(const Contact& contact) override;

    void Damage();
};

// Shared by the sandbox parts: the starting wear from a Damage at or above the part.
void applyExtraHealth(const SceneObject& part, bool extraHealth, float& f, float& g);
// Shared by the sandbox parts: whether a contact wears the part. A hurting contact splashes blood
// at its points and takes the extra wear `h` from the hitter's Damage, if it has one.
bool takeSandboxHit(const Contact& contact, SandboxHub* hub, float& h);

}  // namespace sy
