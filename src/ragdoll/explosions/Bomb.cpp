/*
 * Clones the effect template at the bomb's own position, unrotated; with FX empty or its object
 * gone, nothing is spawned.
 */
#include "ragdoll/explosions/Bomb.h"

#include "platform/core/Engine.h"
#include "platform/core/Reflect.h"

namespace sy {

void Bomb::reflect(TypeBuilder<Bomb>& t) {
    t.field("FX", &Bomb::FX);
    t.op("BlastFX", &Bomb::BlastFX);
}

void Bomb::BlastFX() {
    if (SceneObject* fx = FX.get()) instantiate(*fx, object().position(), Quat{1, 0, 0, 0});
}

}  // namespace sy
