// What the four body-part behaviours share: tinting a layer to its wear value and splashing a
// template at every contact point of a hit.
#pragma once

#include <vector>

#include "platform/core/Ref.h"

namespace sy {

class SceneObject;
class SpriteRenderer;
struct Contact;

namespace wear {

// Tints the sprite white with the opacity its wear value `value` shows at the player's gore
// setting (values outside 0..1 show as 0 or 1 when drawn). The wear value itself is the rules'.
void showLayer(SpriteRenderer* sprite, float value);
void showLayer(const std::vector<Ref<SpriteRenderer>>& sprites, float value);
// The sprite renderer of a limb's inner layer: the one on the part's first child.
SpriteRenderer* innerLayerOf(const SceneObject& part);
// Clones `splash` at (x, y, 0) of every contact point, unrotated and without a parent.
void splashAt(const SceneObject* splash, const Contact& contact);
// splashAt for blood: at every contact point with full gore, at the first one only with reduced
// gore, none with gore off. Blood is looks only, so nothing the rules read may depend on it.
void bleedAt(const SceneObject* blood, const Contact& contact);
// Whether the other side of the contact may hurt: an object tagged "Enemy".
bool hurts(const Contact& contact);

}  // namespace wear
}  // namespace sy
