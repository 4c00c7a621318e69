// The scene's one-shot crash sound, played when a machine sheds a piece and when a car is hit.
#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/core/Assets.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace sy {

template <class>
class TypeBuilder;
class AudioSource;

class SoundControol : public Behaviour {
public:
    Ref<AudioSource> audioSource;  // the source on this object, taken before the first frame
    AssetRef<AudioClip> CarCrash;

    static void reflect(TypeBuilder<SoundControol>& t);
    void onStart() override;

    // Plays CarCrash once, restarting it if it was playing.
    void CarDamage();
};

}  // namespace sy
