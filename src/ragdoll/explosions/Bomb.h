// Spawns the bomb's explosion effect where the bomb is, when its template's timeline or event
// list calls BlastFX.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace sy {

template <class>
class TypeBuilder;

class Bomb : public Behaviour {
public:
    Ref<SceneObject> FX;  // template of the explosion effect

    static void reflect(TypeBuilder<Bomb>& t);
    void BlastFX();
};

}  // namespace sy
