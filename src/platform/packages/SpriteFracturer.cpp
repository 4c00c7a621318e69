/*
 * Cuts an object's sprite into cells, turns the cells that break into separate debris objects and
 * leaves the others on the object. fracture drives it: prepare supplies the outline still to be
 * cut, makePiece builds one object for each broken cell, and keepRest then replaces the sprite and
 * colliders. The outline in remaining_ and the weak pointer restSprite_ carry over between calls,
 * so a later cut continues from the earlier one. Cells are kept in the sprite's unflipped units,
 * and the renderer's flips are applied only when collider outlines are made.
 */
#include "platform/packages/SpriteFracturer.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <glm/geometric.hpp>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Reflect.h"
#include "platform/core/SceneObject.h"
#include "platform/geometry/Fracture.h"
#include "platform/geometry/ImageMask.h"
#include "platform/packages/FracturePiece.h"
#include "platform/packages/OutlineCollider.h"
#include "platform/packages/SpriteImpact.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PolygonCollider.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/services/Random.h"

namespace sy {
namespace {

// Mirrors a point about the sprite's centre on each flipped axis. The sum of the two bounds is
// twice the centre, so with x bounds of -1 and 3, x = 0 becomes 2 - 0 = 2. Doing it twice gives
// the point back.
Vec2 unflip(Vec2 p, const Sprite& s, const SpriteRenderer& r) {
    const Vec2 mid = s.localMin() + s.localMax();
    if (r.flipX) p.x = mid.x - p.x;
    if (r.flipY) p.y = mid.y - p.y;
    return p;
}

}  // namespace

void SpriteFracturer::reflect(TypeBuilder<SpriteFracturer>& t) {
    t.field("pieceCount", &SpriteFracturer::pieceCount);
    t.field("radius", &SpriteFracturer::radius);
    t.field("pieceDensity", &SpriteFracturer::pieceDensity);
    t.field("explosionForce", &SpriteFracturer::explosionForce);
    t.field("restTime", &SpriteFracturer::restTime);
    t.field("fadeTime", &SpriteFracturer::fadeTime);
    t.field("pieceBounciness", &SpriteFracturer::pieceBounciness);
    t.field("pieceFriction", &SpriteFracturer::pieceFriction);
    t.field("alphaThreshold", &SpriteFracturer::alphaThreshold);
    t.field("tolerance", &SpriteFracturer::tolerance);
    t.field("seed", &SpriteFracturer::seed);
    t.op("Fracture", &SpriteFracturer::Fracture);
}

// Makes remaining_ describe the given sprite and tells whether there is anything to cut. The
// sprite must not be null: an expired restSprite_ locks to null, and the difference is what starts
// a new outline.
bool SpriteFracturer::prepare(const std::shared_ptr<const Sprite>& sprite) {
    // A sprite that someone else put on the object since our last cut starts afresh.
    if (sprite != restSprite_.lock()) {
        remaining_ = *spriteOutline(*sprite, alphaThreshold, tolerance);
        restSprite_ = sprite;
    }
    return !remaining_.empty();
}

std::vector<SceneObject*> SpriteFracturer::fracture() {
    std::vector<SceneObject*> pieces;
    auto* renderer = object().get<SpriteRenderer>();
    // Held here: replacing it on the renderer below must not free the picture being cut.
    const std::shared_ptr<const Sprite> keep = renderer ? renderer->sprite.ptr : nullptr;
    if (!keep || !prepare(keep)) return pieces;
    const Sprite& sprite = *keep;

    // A fixed nonzero seed gives the same cut for the same outline and piece count.
    const std::uint32_t cutSeed = seed != 0 ? std::uint32_t(seed) : std::uint32_t(random().range(1, INT_MAX));
    std::vector<Polygon> cells = fractureCells(remaining_, std::clamp(pieceCount, 1, 64), cutSeed);
    // Leaves before broken_ and fractures_ change, so a cut that yields no cells does not count as
    // a fracture.
    if (cells.empty()) return pieces;

    // The impact in the sprite's own (unflipped) units, if there was one.
    const auto* impact = object().get<SpriteImpact>();
    const bool hasImpact = impact && impact->hasImpact();
    // The impact is stored in world space, while the cells are in unflipped sprite units, so it
    // goes through the inverse transform and then loses the flips. With no impact, the sprite's
    // centre takes its place as the origin of the push.
    Vec2 impactLocal = hasImpact ? unflip(Vec2(object().inverseTransformPoint(Vec3(impact->lastImpactPoint(), 0))), sprite, *renderer)
                                 : (sprite.localMin() + sprite.localMax()) * 0.5f;

    // Everything breaks by default; only a positive radius together with a recorded impact narrows
    // it down.
    std::vector<bool> breaks(cells.size(), true);
    if (radius > 0 && hasImpact) {
        size_t nearest = 0;
        float best = INFINITY;
        for (size_t i = 0; i < cells.size(); ++i) {
            const float d = glm::length(centroid(cells[i]) - impactLocal);
            // A large cell can have its centre outside the radius and still be the one that was
            // hit, hence the second test.
            breaks[i] = d <= radius || containsPoint(cells[i], impactLocal);
            if (d < best) best = d, nearest = i;
        }
        // Guarantees at least one break. With a radius of 0.5, centres 0.8 and 1.2 away and the
        // impact inside neither cell, the first cell still breaks.
        breaks[nearest] = true;
    }

    // Images and cells are matched by index from here on, so neither list may be reordered or
    // filtered before the loop.
    const std::vector<ImagePiece> images = splitImage(sprite.image(), cells, sprite.mapping);
    std::vector<Polygon> rest;
    std::vector<const ImagePiece*> restImages;
    for (size_t i = 0; i < cells.size() && i < images.size(); ++i) {
        if (breaks[i]) {
            if (images[i].image.valid()) pieces.push_back(&makePiece(cells[i], images[i], sprite, int(i), impactLocal));
        } else {
            rest.push_back(cells[i]);
            // These pointers refer into images, which must stay unchanged until keepRest has
            // finished with them.
            restImages.push_back(&images[i]);
        }
    }
    broken_ = true;
    ++fractures_;
    keepRest(std::move(rest), restImages, sprite);
    return pieces;
}

// Builds one debris object with its picture, body and collider, then gives it the source's motion
// and the optional push. The renderer must exist on the source object, which fracture has already
// checked.
SceneObject& SpriteFracturer::makePiece(const Polygon& cell, const ImagePiece& image, const Sprite& source, int index,
                                        Vec2 impactLocal) {
    const SceneObject& self = object();
    const auto* renderer = self.get<SpriteRenderer>();
    SceneObject& piece = engine().createObject(self.name() + " piece " + std::to_string(index));
    piece.setPosition(self.position());
    piece.setRotation(self.rotation());
    // World scale goes in as local scale because the piece is not placed under the source's
    // parent; the source's local scale would lose what its ancestors add.
    piece.setLocalScale(self.lossyScale());

    auto& pr = piece.add<SpriteRenderer>();
    pr.setSprite(Sprite::fromImage(source.id + "#piece", image.image, image.mapping));
    pr.color = renderer->color;
    pr.sortingOrder = renderer->sortingOrder;
    pr.flipX = renderer->flipX;
    pr.flipY = renderer->flipY;

    auto& debris = piece.add<FracturePiece>();
    debris.source.reset(&object());
    debris.restTime = restTime;
    debris.fadeTime = fadeTime;
    auto& body = piece.add<RigidBody>();
    body.setUseAutoMass(true);
    auto& collider = piece.add<PolygonCollider>();
    collider.setDensity(pieceDensity);
    collider.setBounciness(pieceBounciness);
    collider.setFriction(pieceFriction);
    // The cell is unflipped but the picture is drawn with the renderer's flips, so the outline
    // takes the same flips to lie over the visible pixels.
    collider.setPaths(flippedOutline({cell}, source, renderer->flipX, renderer->flipY));

    // Pieces carry on with the motion of what they broke from.
    if (const auto* parentBody = self.getInParent<RigidBody>()) {
        body.setVelocity(parentBody->velocity());
        body.setAngularVelocity(parentBody->angularVelocity());
    }
    if (explosionForce != 0) {
        const Vec2 from = Vec2(self.transformPoint(Vec3(impactLocal, 0)));
        const Vec2 to = Vec2(self.transformPoint(Vec3(centroid(cell), 0)));
        Vec2 dir = to - from;
        const float len = glm::length(dir);
        // A cell centred on the push origin has no direction of its own, so it goes straight up
        // instead of dividing by a length near zero.
        dir = len > 1e-4f ? dir / len : Vec2(0, 1);
        // Pushed at the corner that faced the impact: off its centre of mass, so it spins.
        Vec2 corner = centroid(cell);
        float nearest = INFINITY;
        for (Vec2 v : cell)
            if (const float d = glm::length(v - impactLocal); d < nearest) nearest = d, corner = v;
        const Vec2 at = Vec2(self.transformPoint(Vec3(corner, 0)));
        body.addForceAtPosition(dir * explosionForce, at, ForceMode::Impulse);
    }
    return piece;
}

// Takes over the cells that stayed and makes the picture and the colliders agree with them. With
// no cells left, the renderer gets a null sprite and the polygon collider is emptied and disabled.
void SpriteFracturer::keepRest(std::vector<Polygon> rest, const std::vector<const ImagePiece*>& images, const Sprite& source) {
    auto* renderer = object().get<SpriteRenderer>();
    remaining_ = std::move(rest);
    std::shared_ptr<Sprite> restSprite;
    if (!remaining_.empty()) {
        // The pieces that stayed share the picture out between them with no overlap, so putting
        // their crops back where they came from gives exactly the pixels that did not break off.
        Image img(source.image().width, source.image().height);
        for (const ImagePiece* part : images)
            for (int y = 0; y < part->image.height; ++y)
                for (int x = 0; x < part->image.width; ++x)
                    if (part->image.alpha(x, y) > 0) std::copy_n(part->image.at(x, y), 4, img.at(part->left + x, part->top + y));
        // The new image has the source's full size and reuses its mapping, so the coordinates in
        // remaining_ still fit it without conversion.
        restSprite = Sprite::fromImage(source.id + "#rest", std::move(img), source.mapping);
    }
    // Remembering this sprite lets the next prepare recognise it and keep remaining_ instead of
    // tracing the outline again.
    restSprite_ = restSprite;
    renderer->setSprite(restSprite, source.id + "#rest");

    // The object's own shape follows what is left: an outline collider refits itself; without
    // one, a polygon collider carries the rest and other shapes on the object go off.
    if (auto* outline = object().get<OutlineCollider>()) {
        if (outline->runInPlay) return;
    }
    PolygonCollider* poly = object().get<PolygonCollider>();
    // This runs before a missing polygon collider is added below, so the new one is not switched
    // off and the behaviour list does not grow during the loop.
    for (const auto& b : object().behaviours())
        if (auto* c = dynamic_cast<Collider*>(b.get()); c && c != poly && !c->dying()) c->setEnabled(false);
    if (remaining_.empty()) {
        if (poly) {
            poly->setPaths({});
            poly->setEnabled(false);
        }
        return;
    }
    if (!poly) poly = &object().add<PolygonCollider>();
    poly->setPaths(flippedOutline(remaining_, source, renderer->flipX, renderer->flipY));
}

}  // namespace sy
