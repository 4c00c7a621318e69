/*
 * Turns the latest impact on a building into lost health: the hitter is read back from the impact
 * component, and its Damage is what counts.
 */
#include "ragdoll/explosions/BuldingDamage.h"

#include "platform/core/Reflect.h"
#include "platform/packages/SpriteFracturer.h"
#include "platform/packages/SpriteImpact.h"
#include "ragdoll/Damage.h"

namespace sy {

void BuldingDamage::reflect(TypeBuilder<BuldingDamage>& t) {
    t.field("Health", &BuldingDamage::Health);
    t.op("GetDamge", &BuldingDamage::GetDamge);
}

void BuldingDamage::GetDamge() {
    const SpriteImpact* impact = object().get<SpriteImpact>();
    SceneObject* hitter = impact ? impact->lastImpactor() : nullptr;
    const Damage* damage = hitter ? hitter->get<Damage>() : nullptr;
    if (!damage) return;
    Health -= static_cast<float>(damage->DamgeValue);
    // Exactly 0 still stands: from 100, two hits of 50 break nothing, a third does.
    if (Health < 0)
        if (SpriteFracturer* fracturer = object().get<SpriteFracturer>()) fracturer->fracture();
}

}  // namespace sy
