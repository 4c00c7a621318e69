#include "ragdoll/RagdollTypes.h"

#include "platform/core/Reflect.h"
#include "ragdoll/AnimationEvent.h"
#include "ragdoll/Cloths.h"
#include "ragdoll/Damage.h"
#include "ragdoll/Manger.h"
#include "ragdoll/NewPlayground.h"
#include "ragdoll/NormalCharactor.h"
#include "ragdoll/ParticleEffect.h"
#include "ragdoll/ReggdolFreetoPlay.h"
#include "ragdoll/SondFX.h"
#include "ragdoll/SoundControol.h"

namespace sy {

void registerRagdollTypes() {
    registerType<Damage>("Damage");
    registerType<NewPlayground>("NewPlayground");
    registerType<Manger>("Manger");
    registerType<ParticleEffect>("ParticleEffect");
    registerType<SondFX>("SondFX");
    registerType<SoundControol>("SoundControol");
    registerType<AnimationEvent>("AnimationEvent");
    registerType<Cloths>("Cloths");
    registerType<NormalCharactor>("NormalCharactor");
    registerType<ReggdolFreetoPlay>("ReggdolFreetoPlay");
}

}  // namespace sy
