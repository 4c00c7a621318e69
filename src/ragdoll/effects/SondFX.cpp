/*
 * Hands one randomly drawn clip to the object's AudioSource at start.
 */
#include "ragdoll/effects/SondFX.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Reflect.h"
#include "platform/services/Random.h"

namespace sy {

void SondFX::reflect(TypeBuilder<SondFX>& t) { t.field("audioClips", &SondFX::audioClips); }

void SondFX::onStart() {
    if (audioClips.empty()) return;
    // Drawn before the source is looked up, so a number is used even when there is no source.
    const int index = random().range(0, static_cast<int>(audioClips.size()));
    AudioSource* source = object().get<AudioSource>();
    if (!source) return;
    source->setClip(audioClips[index]);
    source->play();
}

}  // namespace sy
