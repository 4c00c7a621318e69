// A limb, head, stomach or hips of a ragdoll outside the sandbox. Each new contact with an
// object tagged "Enemy" splashes blood at the contact points and wears the part one step: six
// hits fade the outer sprite (this object's), six more the inner one (the first child's), and
// the twelfth switches the part off, so it drops away with its collider, body and joints.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace sy {

template <class>
class TypeBuilder;
class NewPlayground;

class BodyParts : public Behaviour {
public:
    Ref<NewPlayground> newPlayground;  // found before the first frame; gives the blood template
    float f = 1;  // outer wear: opacity of this part's sprite
    float g = 1;  // inner wear: opacity of the first child's sprite

    static void reflect(TypeBuilder<BodyParts>& t);
    void onStart() override;
    void onContactBegin(const Contact& contact) override;

    // One hit's wear.
    void Damage();
};

}  // namespace sy
