// The sound holder that the level controller clones beside the HUD: five audio sources that the
// weapons find by search and play. It has no behaviour of its own.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace sy {

template <class>
class TypeBuilder;
class AudioSource;

class SoundControl : public Behaviour {
public:
    Ref<AudioSource> FruitSound;       // an arrow through an obstacle
    Ref<AudioSource> RagdollHitSound;  // a weapon striking a body
    Ref<AudioSource> ShootSound;       // every release of an aim drag; every launcher entry
    Ref<AudioSource> ObjectHitSound;   // a knife striking a crate
    Ref<AudioSource> ExplosionSound;   // a bomb or TNT going off

    static void reflect(TypeBuilder<SoundControl>& t);
};

}  // namespace sy
