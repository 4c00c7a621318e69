/*
 * Binds the five audio source references to string names for the reflection system; the strings
 * stand apart from the members, so renaming a member leaves its string unchanged.
 */
#include "levels/flow/SoundControl.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Reflect.h"

namespace sy {

void SoundControl::reflect(TypeBuilder<SoundControl>& t) {
    t.field("FruitSound", &SoundControl::FruitSound).field("RagdollHitSound", &SoundControl::RagdollHitSound);
    t.field("ShootSound", &SoundControl::ShootSound).field("ObjectHitSound", &SoundControl::ObjectHitSound);
    t.field("ExplosionSound", &SoundControl::ExplosionSound);
}

}  // namespace sy
