// Holds the blood splash template for the ragdolls outside the sandbox (BodyParts, ChestPart).
// It does nothing on its own.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace sy {

template <class>
class TypeBuilder;

class NewPlayground : public Behaviour {
public:
    Ref<SceneObject> Blood;  // template, cloned at every contact point of a damaging hit

    static void reflect(TypeBuilder<NewPlayground>& t);
};

}  // namespace sy
