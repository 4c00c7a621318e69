/*
 * Turns a sprite's alpha into polygon paths for the PolygonCollider on the same object. refit gets
 * the sprite's rings from a static cache, tracing them on a miss, mirrors a copy to match the
 * renderer's flips and records what it fitted. onLateUpdate compares that record with the renderer
 * and refits when they differ. alphaThreshold and tolerance are not in the record, so changing
 * them alone does not trigger a refit there.
 */
#include "platform/packages/OutlineCollider.h"

#include <algorithm>
#include <map>
#include <tuple>

#include "platform/core/Reflect.h"
#include "platform/core/SceneObject.h"
#include "platform/geometry/Outline.h"
#include "platform/physics/PolygonCollider.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"

namespace sy {
namespace {

// Texture ids are never reused, so an entry can never answer for another picture; the cache is
// simply emptied when it grows past a few hundred outlines.
using OutlineKey = std::tuple<std::uint64_t, std::uint64_t, int, float>;
constexpr size_t kMaxCached = 256;

std::map<OutlineKey, std::shared_ptr<const std::vector<Polygon>>>& outlineCache() {
    static std::map<OutlineKey, std::shared_ptr<const std::vector<Polygon>>> cache;
    return cache;
}

}  // namespace

std::shared_ptr<const std::vector<Polygon>> spriteOutline(const Sprite& sprite, int alphaThreshold, float tolerance) {
    // At 0 even fully transparent pixels would count as solid, and a value above 255 would not fit
    // the 8-bit option.
    alphaThreshold = std::clamp(alphaThreshold, 1, 255);
    // Written as a negated test so that NaN also becomes 0; a NaN in the key would break the map's
    // ordering.
    if (!(tolerance >= 0)) tolerance = 0;
    const OutlineKey key{sprite.texture->id(), sprite.texture->version(), alphaThreshold, tolerance};
    auto& cache = outlineCache();
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    OutlineOptions options;
    options.mapping = sprite.mapping;
    options.alphaThreshold = static_cast<std::uint8_t>(alphaThreshold);
    options.tolerance = tolerance;
    auto rings = std::make_shared<const std::vector<Polygon>>(traceOutlines(sprite.image(), options));
    // Callers share ownership of their rings, so emptying the cache leaves outlines already handed
    // out intact.
    if (cache.size() >= kMaxCached) cache.clear();
    cache.emplace(key, rings);
    return rings;
}

std::vector<Polygon> flippedOutline(const std::vector<Polygon>& rings, const Sprite& sprite, bool flipX, bool flipY) {
    if (!flipX && !flipY) return rings;
    // Subtracting from this sum mirrors a coordinate: for a rectangle from x = -1 to 3 the sum is
    // 2, so 3 becomes -1 and 0 becomes 2.
    const Vec2 mid = sprite.localMin() + sprite.localMax();  // twice the rectangle's centre
    std::vector<Polygon> out = rings;
    for (Polygon& ring : out) {
        for (Vec2& p : ring) {
            if (flipX) p.x = mid.x - p.x;
            if (flipY) p.y = mid.y - p.y;
        }
        // Flipping both axes is a half turn, which keeps the winding, so the points are reversed
        // only for a single flip.
        if (flipX != flipY) std::reverse(ring.begin(), ring.end());  // one mirror turns the winding
    }
    return out;
}

void OutlineCollider::reflect(TypeBuilder<OutlineCollider>& t) {
    t.field("alphaThreshold", &OutlineCollider::alphaThreshold);
    t.field("tolerance", &OutlineCollider::tolerance);
    t.field("runInPlay", &OutlineCollider::runInPlay);
    t.op("Refit", &OutlineCollider::Refit);
}

void OutlineCollider::onEnable() {
    if (runInPlay) refit();
}

void OutlineCollider::onLateUpdate() {
    if (!runInPlay) return;
    const auto* renderer = object().get<SpriteRenderer>();
    const Sprite* sprite = renderer ? renderer->sprite.get() : nullptr;
    const void* texture = sprite ? sprite->texture.get() : nullptr;
    const std::uint64_t version = sprite ? sprite->texture->version() : 0;
    const bool flipX = renderer && renderer->flipX, flipY = renderer && renderer->flipY;
    // fitted_ tells "never fitted" apart from "fitted without a sprite", as both have a null
    // texture and version 0.
    if (fitted_ && texture == fittedTexture_ && version == fittedVersion_ && flipX == fittedFlipX_ && flipY == fittedFlipY_)
        return;
    refit();
}

PolygonCollider* OutlineCollider::collider() const { return object().get<PolygonCollider>(); }

int OutlineCollider::refit() {
    const auto* renderer = object().get<SpriteRenderer>();
    const Sprite* sprite = renderer ? renderer->sprite.get() : nullptr;
    PolygonCollider* poly = collider();
    if (!poly) poly = &object().add<PolygonCollider>();
    // The record is written before the sprite check, so an object without a sprite counts as
    // fitted and is not refitted every frame.
    fitted_ = true;
    fittedTexture_ = sprite ? sprite->texture.get() : nullptr;
    fittedVersion_ = sprite ? sprite->texture->version() : 0;
    fittedFlipX_ = renderer && renderer->flipX;
    fittedFlipY_ = renderer && renderer->flipY;
    if (!sprite) {
        poly->setPaths({});
        return 0;
    }
    auto rings = spriteOutline(*sprite, alphaThreshold, tolerance);
    std::vector<Polygon> paths = flippedOutline(*rings, *sprite, fittedFlipX_, fittedFlipY_);
    const int count = static_cast<int>(paths.size());
    poly->setPaths(std::move(paths));
    return count;
}

}  // namespace sy
