// Freezes a ragdoll outside the sandbox in its pose until a level piece releases it, and
// dresses it in a random skin of the carrier's table when the carrier asks for extra skins.
// Both arms are dressed (Hand and Elbow, Hand1 and Elbow1), as both legs are.
#pragma once

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "ragdoll/skins/BodySprites.h"

namespace sy {

template <class>
class TypeBuilder;
class RigidBody;

class PlayerHandler : public Behaviour, public BodySprites {
public:
    bool RBisOff = false;  // leave the ragdoll unfrozen (and RB empty)
    // Every rigid body on the ragdoll, collected before the first frame. Level pieces release
    // the ragdoll by making each of them non-kinematic.
    std::vector<Ref<RigidBody>> RB;

    static void reflect(TypeBuilder<PlayerHandler>& t);
    void onStart() override;

    void RBOn();
};

}  // namespace sy
