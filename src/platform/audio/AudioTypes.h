// Registration of the audio module: the AudioSource behaviour type, and the "clip" asset kind
// (sounds/<id>.json synthesised, or sounds/<id>.wav) on an asset registry.
#pragma once

namespace sy {

class Assets;

void registerAudioTypes();
void registerAudioAssets(Assets& assets);

}  // namespace sy
