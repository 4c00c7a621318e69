/*
 * Registers the ragdoll module's behaviours with reflection, each under a string that data can
 * name it by. The includes bring in the classes that the registerType calls are instantiated with,
 * so a new behaviour needs both its header and a call here. The function keeps no state of its
 * own.
 */
#include "ragdoll/RagdollTypes.h"

#include "platform/core/Reflect.h"
#include "ragdoll/balance/AnimationEvent.h"
#include "ragdoll/balance/Balance.h"
#include "ragdoll/explosions/BlastWave.h"
#include "ragdoll/parts/BodyParts.h"
#include "ragdoll/explosions/Bomb.h"
#include "ragdoll/explosions/BuldingDamage.h"
#include "ragdoll/parts/ChestPart.h"
#include "ragdoll/skins/Cloths.h"
#include "ragdoll/Damage.h"
#include "ragdoll/explosions/ExplosionImpect.h"
#include "ragdoll/parts/FreeBodyParts.h"
#include "ragdoll/parts/FreeChestPart.h"
#include "ragdoll/health/Health.h"
#include "ragdoll/balance/IgnoreCollision.h"
#include "ragdoll/parts/NewPlayground.h"
#include "ragdoll/skins/NormalCharactor.h"
#include "ragdoll/effects/BloodStain.h"
#include "ragdoll/effects/CameraShake.h"
#include "ragdoll/effects/Debris.h"
#include "ragdoll/effects/ParticleEffect.h"
#include "ragdoll/balance/PlayerHandler.h"
#include "ragdoll/balance/RagdollBody.h"
#include "ragdoll/skins/ReggdolFreetoPlay.h"
#include "ragdoll/effects/SondFX.h"
#include "ragdoll/health/SoundControol.h"
#include "ragdoll/TimedSpawner.h"

namespace sy {

// Call this before loading a scene that names one of these types.
void registerRagdollTypes() {
    // Here each string repeats its class name letter for letter. The string is independent of the
    // C++ identifier, though: a class can be renamed without touching scenes as long as its string
    // stays the same.
    registerType<Damage>("Damage");
    registerType<NewPlayground>("NewPlayground");
    registerType<ParticleEffect>("ParticleEffect");
    registerType<BloodStain>("BloodStain");
    registerType<Stain>("Stain");
    registerType<CameraShake>("CameraShake");
    registerType<Debris>("Debris");
    registerType<SondFX>("SondFX");
    // Unusual spellings such as this one and BuldingDamage are part of the registered name, so
    // changing the string would stop data that uses it from finding the type.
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
