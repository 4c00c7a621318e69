// Keeps a body part upright: every frame it turns the part's rigid body the share
// force x frame time (at most all) of the shortest way back to targetRotation. With that share
// well below 1 the part sways back rather than snapping. Hits, explosions and throws switch it
// off, for a while or for good. See Balance.cpp for how the turn reaches a dynamic body.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace sy {

template <class>
class TypeBuilder;
class RigidBody;

class Balance : public Behaviour {
public:
    float targetRotation = 0;  // degrees
    Ref<RigidBody> rb;         // the body on this object, taken before the first frame
    float force = 10;          // per second

    static void reflect(TypeBuilder<Balance>& t);
    void onStart() override;
    void onUpdate() override;
};

}  // namespace sy
