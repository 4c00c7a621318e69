/*
 * Answers the first arrow that enters the trigger with one more arrow.
 */
#include "levels/weapons/Extraarrows.h"

#include "levels/LevelRules.h"
#include "platform/core/Engine.h"
#include "platform/core/Reflect.h"
#include "platform/physics/Collider.h"

namespace sy {

void Extraarrows::reflect(TypeBuilder<Extraarrows>& t) { t.field("ArrowPrefab", &Extraarrows::ArrowPrefab); }

void Extraarrows::onTriggerEnter(Collider& other) {
    if (fired_ || !nameHas(&other.object(), "Arrow")) return;
    // Set before the clone is made: the new arrow starts at this trigger's position and must not
    // fire another.
    fired_ = true;
    if (SceneObject* arrow = ArrowPrefab.get()) instantiate(*arrow, object().position(), object().rotation());
    destroy(object());
}

}  // namespace sy
