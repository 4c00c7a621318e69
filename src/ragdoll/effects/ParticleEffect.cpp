#include "ragdoll/effects/ParticleEffect.h"

#include "platform/core/Engine.h"

namespace sy {

// Every enabling asks for a destroy one second on; the earliest one wins.
void ParticleEffect::onEnable() { destroy(object(), kLifetime); }

}  // namespace sy
