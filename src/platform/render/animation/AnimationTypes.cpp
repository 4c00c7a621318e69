/*
 * Connects the animation module to the type registry, the colour setters and an asset registry.
 */
#include "platform/render/animation/AnimationTypes.h"

#include "platform/core/Assets.h"
#include "platform/core/Reflect.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/render/animation/AnimatedColor.h"
#include "platform/render/animation/Animation.h"
#include "platform/render/animation/Animator.h"

namespace sy {

void registerAnimationTypes() {
    registerType<Animator>("Animator");
    registerType<Animation>("Animation");
    // The static's initialiser runs once per process, so repeat calls do not append the same
    // setters to the list again.
    static const bool colours = [] {
        registerAnimatedColor(&SpriteRenderer::color);
        registerAnimatedColor(&TextMesh::color);
        return true;
    }();
    (void)colours;
}

void registerAnimationAssets(Assets& assets) {
    assets.registerKind(AnimationClip::assetKind, [](Assets& a, const std::string& id, std::string& error) {
        // The loader hands back an untyped pointer; a failed load stays null through the cast,
        // with `error` already filled in.
        return std::static_pointer_cast<const void>(loadAnimationClip(a, id, error));
    });
}

}  // namespace sy
