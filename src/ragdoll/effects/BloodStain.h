// Blood that stays: when a splash starts, it looks straight down for the solid ground under it
// (passing over loose bodies such as the parts that bled), makes its drops land on that ground
// instead of falling through it, and leaves a stain there, lying along the surface. Stains are
// kept to a bounded number per scene: past kMaxStains the oldest fades out and goes.
#pragma once

#include <optional>

#include "platform/core/Assets.h"
#include "platform/core/Behaviour.h"
#include "platform/render/Sprite.h"

namespace sy {

template <class>
class TypeBuilder;

// The first solid surface that does not move within `depth` below `from` (loose bodies on the way
// and the colliders of `effect` and its children looked past): where drops and chips come to rest.
std::optional<Vec2> groundUnder(Vec2 from, float depth, const SceneObject* effect);
// A random number in [low, high) for looks alone (sizes, shakes): drawn from an engine of its own,
// so that effects never shift the game's seeded sequence that levels and replays depend on.
float cosmeticRange(float low, float high);

class BloodStain : public Behaviour {
public:
    AssetRef<Sprite> stain;  // the stain's look; none: the drops land but leave nothing
    static constexpr int kMaxStains = 48;
    static constexpr float kSearchDepth = 6;  // world units looked down for ground

    static void reflect(TypeBuilder<BloodStain>& t);
    void onEnable() override;
};

// One stain on the ground, fading once newer ones push it out of the kept number.
class Stain : public Behaviour {
public:
    static constexpr float kFadeSeconds = 1.5f;

    void onEnable() override;
    void onDisable() override;
    void onUpdate() override;
    bool fading() const { return fading_; }
    // Stains in the scene, fading ones included.
    static int count();

private:
    bool fading_ = false;
    float alpha_ = 1;
};

}  // namespace sy
