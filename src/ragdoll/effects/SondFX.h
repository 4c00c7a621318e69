// Plays one clip, drawn at random from its list, through the audio source on its object when
// the effect starts. Nothing afterwards.
#pragma once

#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Assets.h"
#include "platform/core/Behaviour.h"

namespace sy {

template <class>
class TypeBuilder;

class SondFX : public Behaviour {
public:
    std::vector<AssetRef<AudioClip>> audioClips;  // may be empty: plays nothing

    static void reflect(TypeBuilder<SondFX>& t);
    void onStart() override;
};

}  // namespace sy
