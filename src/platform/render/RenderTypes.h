// Registers the render module's behaviours with reflection (Camera, VirtualCamera,
// ViewportFitter, SpriteRenderer, LineRenderer, TextMesh, ParticleSystem), so scene files can
// name them. The app calls it once at start-up; tests call it too (repeat calls do nothing).
#pragma once

namespace sy {

void registerRenderTypes();

}  // namespace sy
