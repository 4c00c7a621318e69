// Outline colliders: a polygon collider that follows the visible outline of the sprite on the
// same object. The sprite's alpha is traced with marching squares, simplified and handed to the
// PolygonCollider (added when the object has none), which cuts it into the convex pieces the
// physics engine takes. Spawned grounds and shed machine pieces get their colliders this way.
//
// Outlines are cached by picture, threshold and tolerance, so spawning the same ground again
// costs no tracing. A new 1024 x 256 ground is traced and fitted in about 0.4 ms, a cached one in
// about 15 us (bench/packages.cpp, physics step included).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/geometry/Polygon.h"

namespace sy {

template <class>
class TypeBuilder;
class PolygonCollider;
struct Sprite;

class OutlineCollider : public Behaviour {
public:
    // A pixel is solid when its alpha is at least this (1..255).
    int alphaThreshold = 128;
    // How far the simplified outline may stray from the traced one, in the sprite's world units.
    float tolerance = 0.02f;
    // Fit when enabled and again whenever the sprite (or its pixels) change while the game runs.
    // Off: the collider keeps the paths it was given until refit() is called.
    bool runInPlay = true;

    static void reflect(TypeBuilder<OutlineCollider>& t);

    void onEnable() override;
    // Follows a sprite set or edited after the collider was enabled (a ground whose sprite is set
    // after its collider, a fractured building).
    void onLateUpdate() override;

    // Fits the polygon collider to the sprite renderer's sprite now. Without a sprite (or with a
    // fully transparent one) the collider gets no shape. Returns the number of outline paths.
    int refit();
    // refit() as scene data binds it (an event list, a button).
    void Refit() { refit(); }
    PolygonCollider* collider() const;

private:
    const void* fittedTexture_ = nullptr;
    std::uint64_t fittedVersion_ = 0;
    bool fittedFlipX_ = false, fittedFlipY_ = false;
    bool fitted_ = false;
};

// The simplified outlines of a sprite's visible parts, in its world units around the pivot,
// counter-clockwise. Cached per picture version, threshold and tolerance; never null.
std::shared_ptr<const std::vector<Polygon>> spriteOutline(const Sprite& sprite, int alphaThreshold = 128,
                                                          float tolerance = 0.02f);

// Mirrors outline rings the way a sprite renderer's flipX / flipY mirror the picture (across the
// middle of the sprite's rectangle), keeping them counter-clockwise.
std::vector<Polygon> flippedOutline(const std::vector<Polygon>& rings, const Sprite& sprite, bool flipX, bool flipY);

}  // namespace sy
