// A piece that a SpriteFracturer broke off, with the object it came from. The source's
// SpriteImpact takes no impacts from its own debris, so a break does not set off another one as
// the pieces tumble off what is left.
//
// A piece is debris with a body of its own: it falls, tumbles, settles and can be pushed, and
// the physics world lets it sleep once it lies still (nothing here touches its body). Once it
// has lain still for `restTime` seconds in all (a push only pauses the count, so a heap whose
// lower pieces fade does not start its wait over) it fades out over `fadeTime` and goes. A piece
// that never comes to rest fades once it is kRestlessFactor times `restTime` old, and one that
// fell off the edge of the world goes as soon as it is kFallDepth below where it broke off. At most kMaxPieces pieces are kept in a scene: past that
// the oldest fade out first, so a long session of breaking things never fills up with debris.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace sy {

template <class>
class TypeBuilder;

class FracturePiece : public Behaviour {
public:
    static constexpr int kMaxPieces = 64;
    static constexpr float kRestlessFactor = 4;
    static constexpr float kFallDepth = 40;  // world units
    // Slower than this (world units per second, degrees per second) counts as resting even
    // before the world puts the body to sleep.
    static constexpr float kRestSpeed = 0.08f;
    static constexpr float kRestSpin = 8;

    Ref<SceneObject> source;
    float restTime = 0;   // seconds at rest before fading; 0 keeps the piece (within the bound)
    float fadeTime = 1;   // seconds the fade takes

    static void reflect(TypeBuilder<FracturePiece>& t);
    void onEnable() override;
    void onDisable() override;
    void onUpdate() override;

    bool fading() const { return fading_; }
    // Seconds this piece has lain still, in all.
    float restedFor() const { return rested_; }
    // Pieces in the scene, fading ones included.
    static int count();

private:
    void startFade();

    float age_ = 0;
    float startY_ = 0;
    float rested_ = 0;
    float alpha_ = 1;
    float startAlpha_ = 1;
    bool fading_ = false;
    bool listed_ = false;
};

// Whether `object` is (part of) a piece broken off `source`.
bool isPieceOf(const SceneObject& object, const SceneObject& source);

}  // namespace sy
