#include "ragdoll/health/SoundControol.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Reflect.h"

namespace sy {

void SoundControol::reflect(TypeBuilder<SoundControol>& t) {
    t.field("CarCrash", &SoundControol::CarCrash);
    t.op("CarDamage", &SoundControol::CarDamage);
}

void SoundControol::onStart() { audioSource.reset(object().get<AudioSource>()); }

void SoundControol::CarDamage() {
    // A machine may be hit before this behaviour's first frame; take the source then.
    if (!audioSource) audioSource.reset(object().get<AudioSource>());
    AudioSource* source = audioSource.get();
    if (!source) return;
    source->setClip(CarCrash);
    source->play();
}

}  // namespace sy
