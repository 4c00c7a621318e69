// The destructible-sprite package's fracturer: breaks the sprite on its object into pieces cut
// from the sprite's own picture. Each piece becomes an object of its own at the same place, with
// its part of the picture, a dynamic rigid body and a polygon collider fitted to its part.
//
// The object itself stays and keeps whatever did not break off: with `radius` 0 the whole
// sprite breaks (nothing visible is left, and the object's own colliders go off); with a radius,
// only the pieces around the latest impact (from a SpriteImpact on the object) break, and the
// rest stays on the object with a polygon collider fitted to it. A later fracture acts on what
// is left; a fracture with nothing left does nothing.
//
// The cut follows the sprite's visible outline (alpha threshold, simplification tolerance as an
// OutlineCollider has them), and every visible pixel ends up in exactly one piece or the rest.
// The pieces are debris (FracturePiece): they tumble off, settle, and fade only after resting.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/geometry/Polygon.h"

namespace sy {

template <class>
class TypeBuilder;
struct Sprite;
struct ImagePiece;

class SpriteFracturer : public Behaviour {
public:
    // About how many pieces the sprite (or what is left of it) is cut into (1..64).
    int pieceCount = 8;
    // 0: everything breaks. Otherwise only pieces whose centre lies within this many world
    // units of the latest impact break off (at least the piece that was hit).
    float radius = 0;
    // Mass of the pieces per square world unit.
    float pieceDensity = 1;
    // An impulse (newton seconds) pushing each piece away from the impact point (or from the
    // object's centre when there was none), at the piece's corner nearest the impact, so the
    // pieces tumble as they fly.
    float explosionForce = 0;
    // Seconds a piece lies at rest before it fades out; 0 keeps the pieces (up to the scene's
    // bound on debris, FracturePiece::kMaxPieces).
    float restTime = 0;
    float fadeTime = 1;  // seconds a piece takes to fade out
    // The pieces' surface: a little bounce, and friction enough that they settle.
    float pieceBounciness = 0.15f;
    float pieceFriction = 0.6f;
    int alphaThreshold = 128;
    float tolerance = 0.02f;
    // Fixes the cut for repeatable breaks; 0 draws it from the game's random numbers.
    int seed = 0;

    static void reflect(TypeBuilder<SpriteFracturer>& t);

    // Breaks off pieces now; returns them (empty when nothing visible is left to break).
    std::vector<SceneObject*> fracture();
    // fracture() as scene data binds it.
    void Fracture() { fracture(); }

    // The visible region still on the object, in the sprite's unflipped units around its pivot;
    // empty before the first fracture and once nothing is left.
    const std::vector<Polygon>& remaining() const { return remaining_; }
    bool nothingLeft() const { return broken_ && remaining_.empty(); }
    int fractureCount() const { return fractures_; }

private:
    bool prepare(const std::shared_ptr<const Sprite>& sprite);
    SceneObject& makePiece(const Polygon& cell, const ImagePiece& image, const Sprite& source, int index, Vec2 impactLocal);
    void keepRest(std::vector<Polygon> rest, const std::vector<const ImagePiece*>& images, const Sprite& source);

    std::vector<Polygon> remaining_;
    std::weak_ptr<const Sprite> restSprite_;  // the sprite this fracturer last left on the object
    bool broken_ = false;
    int fractures_ = 0;
};

}  // namespace sy
