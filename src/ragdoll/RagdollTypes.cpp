#include "ragdoll/RagdollTypes.h"

#include "platform/core/Reflect.h"
#include "ragdoll/AnimationEvent.h"
#include "ragdoll/Balance.h"
#include "ragdoll/BlastWave.h"
#include "ragdoll/BodyParts.h"
#include "ragdoll/Bomb.h"
#include "ragdoll/BuldingDamage.h"
#include "ragdoll/ChestPart.h"
#include "ragdoll/Cloths.h"
#include "ragdoll/Damage.h"
#include "ragdoll/ExplosionImpect.h"
#include "ragdoll/FreeBodyParts.h"
#include "ragdoll/FreeChestPart.h"
#include "ragdoll/Health.h"
#include "ragdoll/IgnoreCollision.h"
#include "ragdoll/NewPlayground.h"
#include "ragdoll/NormalCharactor.h"
#include "ragdoll/ParticleEffect.h"
#include "ragdoll/PlayerHandler.h"
#include "ragdoll/RagdollBody.h"
#include "ragdoll/ReggdolFreetoPlay.h"
#include "ragdoll/SondFX.h"
#include "ragdoll/SoundControol.h"
#include "ragdoll/TimedSpawner.h"

namespace sy {

void registerRagdollTypes() {
    registerType<Damage>("Damage");
    registerType<NewPlayground>("NewPlayground");
    registerType<ParticleEffect>("ParticleEffect");
    registerType<SondFX>("SondFX");
    registerType<SoundControol>("SoundControol");
    registerType<AnimationEvent>("AnimationEvent");
    registerType<Cloths>("Cloths");
    registerType<NormalCharactor>("NormalCharactor");
    registerType<ReggdolFreetoPlay>("ReggdolFreetoPlay");
    registerType<BodyParts>("BodyParts");
    registerType<ChestPart>("ChestPart");
    registerType<FreeBodyParts>("FreeBodyParts");
    registerType<FreeChestPart>("FreeChestPart");
    registerType<Health>("Health");
    registerType<ExplosionImpect>("ExplosionImpect");
    registerType<Bomb>("Bomb");
    registerType<Balance>("Balance");
    registerType<PlayerHandler>("PlayerHandler");
    registerType<RagdollBody>("RagdollBody");
    registerType<IgnoreCollision>("IgnoreCollision");
    registerType<BlastWave>("BlastWave");
    registerType<BuldingDamage>("BuldingDamage");
    registerType<TimedSpawner>("TimedSpawner");
}

}  // namespace sy
