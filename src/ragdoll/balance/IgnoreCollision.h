// Sits on a body's root. Before its first frame it makes every pair of the body's own colliders
// ignore each other, so the parts pass through one another and only the joints hold them. It
// also stops the body colliding with an object tagged "Player" after their first touch.
#pragma once

#include "platform/core/Behaviour.h"

namespace sy {

class IgnoreCollision : public Behaviour {
public:
    void onStart() override;
    void onContactBegin(const Contact& contact) override;
};

}  // namespace sy
