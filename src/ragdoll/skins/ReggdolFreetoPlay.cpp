/*
 * Looks up a skin by index in one of two tables and hands it to the dress() inherited from
 * BodySprites. ChangeSkin finds the carrier afresh on each call and stores it in skinsOwner_,
 * through which EnemySkins() reads the table. ChangeNormal searches the scene for its table each
 * time and keeps nothing.
 */
#include "ragdoll/skins/ReggdolFreetoPlay.h"

#include "platform/core/Engine.h"
#include "platform/core/Reflect.h"
#include "platform/render/SpriteRenderer.h"
#include "ragdoll/skins/NormalCharactor.h"
#include "shell/ItemChange.h"

namespace sy {

void ReggdolFreetoPlay::reflect(TypeBuilder<ReggdolFreetoPlay>& t) {
    t.field("Head", &ReggdolFreetoPlay::Head).field("Chest", &ReggdolFreetoPlay::Chest);
    t.field("Stomch", &ReggdolFreetoPlay::Stomch).field("Hips", &ReggdolFreetoPlay::Hips);
    t.field("Leg", &ReggdolFreetoPlay::Leg).field("Foot", &ReggdolFreetoPlay::Foot);
    t.field("Hand", &ReggdolFreetoPlay::Hand).field("Elbow", &ReggdolFreetoPlay::Elbow);
    t.field("Hand1", &ReggdolFreetoPlay::Hand1).field("Elbow1", &ReggdolFreetoPlay::Elbow1);
    t.field("Leg1", &ReggdolFreetoPlay::Leg1).field("Foot1", &ReggdolFreetoPlay::Foot1);
    t.op("ChangeSkin", &ReggdolFreetoPlay::ChangeSkin);
    t.op("ChangeNormal", &ReggdolFreetoPlay::ChangeNormal);
}

const std::vector<Skin>* ReggdolFreetoPlay::EnemySkins() const {
    ItemChange* carrier = skinsOwner_.get();
    return carrier ? &carrier->EnemySkins : nullptr;
}

void ReggdolFreetoPlay::ChangeSkin(int i) {
    log::info("ChangeSkin = ", i);
    ItemChange* carrier = ItemChange::Instance.get();
    // The scene search is the fallback for when the shared Instance reference is empty.
    if (!carrier) carrier = engine().findFirst<ItemChange>();
    skinsOwner_.reset(carrier);
    const std::vector<Skin>* skins = EnemySkins();
    // The size is cast to int so that a negative index compares as negative: with 4 skins, 0 to 3
    // pass, while -1 and 4 leave the figure as it is.
    if (!skins || i < 0 || i >= static_cast<int>(skins->size())) return;
    dress((*skins)[i]);
}

void ReggdolFreetoPlay::ChangeNormal(int i) {
    NormalCharactor* normal = engine().findFirst<NormalCharactor>();
    if (!normal || i < 0 || i >= static_cast<int>(normal->NormalRegdool.size())) return;
    dress(normal->NormalRegdool[i]);
}

}  // namespace sy
