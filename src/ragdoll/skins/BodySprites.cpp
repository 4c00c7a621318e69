/*
 * Copies a skin's sprites onto one figure's renderers through a helper that passes over an unset
 * renderer or an empty sprite, so a partial skin changes just the parts it supplies.
 */
#include "ragdoll/skins/BodySprites.h"

#include "platform/render/SpriteRenderer.h"
#include "shell/Skin.h"

namespace sy {
namespace {

void put(const Ref<SpriteRenderer>& part, const AssetRef<Sprite>& sprite) {
    SpriteRenderer* r = part.get();
    if (r && sprite) r->sprite = sprite;
}

}  // namespace

void BodySprites::dress(const Skin& skin) const {
    put(Head, skin.Head);
    put(Chest, skin.Chest);
    put(Stomch, skin.Stomch);
    put(Hips, skin.Hips);
    put(Leg, skin.Leg);
    put(Leg1, skin.Leg);
    put(Foot, skin.Foot);
    put(Foot1, skin.Foot);
    put(Hand, skin.Hand);
    put(Hand1, skin.Hand);
    put(Elbow, skin.Elbow);
    put(Elbow1, skin.Elbow);
}

}  // namespace sy
