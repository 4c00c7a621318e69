/*
 * Makes audio sources known to the type registry and clips loadable by kind.
 */
#include "platform/audio/AudioTypes.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Assets.h"
#include "platform/core/Reflect.h"

namespace sy {

void registerAudioTypes() { registerType<AudioSource>("AudioSource"); }

void registerAudioAssets(Assets& assets) {
    assets.registerKind(AudioClip::assetKind, [](Assets& a, const std::string& id, std::string& error) {
        // The cast drops the clip type but shares ownership; a failed load stays null.
        return std::static_pointer_cast<const void>(loadAudioClip(a, id, error));
    });
}

}  // namespace sy
