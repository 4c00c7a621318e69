// Blood that stays: when a splash starts, it looks straight down for the solid ground under it
// (passing over loose bodies such as the parts that bled), makes its drops land on that ground
// instead of falling through it, and leaves a stain there, lying along the surface. Stains are
// kept to a bounded number per scene: past kMaxStains the oldest fades out and goes.
#pragma once

#include "platform/core/Assets.h"
#include "platform/core/Behaviour.h"
#include "platform/render/Sprite.h"

namespace sy {

template <class>
class TypeBuilder;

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
