// Holds a list of bodies still (static) while it is enabled; ActivateRigidbody lets them fall.
#pragma once

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace sy {

template <class>
class TypeBuilder;
class RigidBody;

class RagdollBody : public Behaviour {
public:
    std::vector<Ref<RigidBody>> bodypart;

    static void reflect(TypeBuilder<RagdollBody>& t);
    void onEnable() override;

    void ActivateRigidbody();
};

}  // namespace sy
