// Registration of the animation module: the Animator and Animation behaviour types, the colours
// that colour tracks paint (sprite renderers, text meshes), and the "animation" asset kind
// (animations/<id>.json) on an asset registry. Repeat calls do nothing more.
#pragma once

namespace sy {

class Assets;

void registerAnimationTypes();
void registerAnimationAssets(Assets& assets);

}  // namespace sy
