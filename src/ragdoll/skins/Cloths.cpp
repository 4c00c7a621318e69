/*
 * Makes two independent draws at start, so a piece that was switched off still gets its sprite.
 */
#include "ragdoll/skins/Cloths.h"

#include "platform/core/Reflect.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/services/Random.h"

namespace sy {

void Cloths::reflect(TypeBuilder<Cloths>& t) { t.field("ClothsSprites", &Cloths::ClothsSprites); }

void Cloths::onStart() {
    if (random().range(0, 10) > 5) object().setActive(false);
    if (ClothsSprites.empty()) return;
    // The upper bound is exclusive: three sprites give 0, 1 or 2.
    const int look = random().range(0, static_cast<int>(ClothsSprites.size()));
    if (auto* renderer = object().get<SpriteRenderer>()) renderer->sprite = ClothsSprites[look];
}

}  // namespace sy
