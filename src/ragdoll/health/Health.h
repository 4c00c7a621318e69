// Health points for sandbox machines that do not bleed. A hit by an "Enemy" object sparks at
// the contact points and, when the hitter has a Damage, takes its DamgeValue off the health.
// Past the marks 80, 60 and 40 (absolute points) every hit sheds loose pieces, children from
// index 2 on, with a crash sound; below 20 the machine blows up (isBlast) or simply vanishes: it
// is switched off at once and removed at the end of the frame, with the bare group it came in
// once that is empty.
// Children 0 and 1 are never shed: the health bar's "Canvas" belongs there.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/InterfaceRef.h"
#include "platform/core/Ref.h"

namespace sy {

template <class>
class TypeBuilder;
class Damage;
class SandboxHub;
class SoundControol;
class UiImage;

class Health : public Behaviour {
public:
    float TotalHealth = 100;
    float HealthPoin = 0;  // set to TotalHealth before the first frame
    bool isBlast = false;  // end with the sandbox's blast effect instead of just vanishing
    InterfaceRef<SandboxHub> manger;  // the sandbox manager: sparks and blast templates
    Ref<SoundControol> soundControol;
    Ref<UiImage> HealthBar;  // the image "Canvas/Health", when the machine has one

    // The loose pieces start at this child index.
    static constexpr size_t kFirstLoosePiece = 2;

    static void reflect(TypeBuilder<Health>& t);
    void onStart() override;
    void onContactBegin(const Contact& contact) override;

    void Damage(const sy::Damage& damage);
    // Sheds one random loose piece: it drops free as a body of its own with a small push.
    void Parts();
    // Ends the machine: switches it off now and destroys it at the end of the frame.
    void Blast();

private:
    bool hasLoosePieces() const;
};

}  // namespace sy
