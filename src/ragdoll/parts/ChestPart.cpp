/*
 * Wears the chest's two sprite lists hit by hit and tells the finger mode when the inner one is
 * used up. What it needs from the scene is looked up once at start, and contacts then lead through
 * the blood splash to Damage.
 */
#include "ragdoll/parts/ChestPart.h"

#include "platform/core/Engine.h"
#include "platform/core/Reflect.h"
#include "platform/physics/Contact.h"
#include "platform/render/SpriteRenderer.h"
#include "ragdoll/parts/NewPlayground.h"
#include "ragdoll/parts/PartWear.h"
#include "ragdoll/RagdollRules.h"
#include "ragdoll/hubs/FingerModeHub.h"

namespace sy {

void ChestPart::reflect(TypeBuilder<ChestPart>& t) {
    t.field("Chest", &ChestPart::Chest);
    t.field("InerBody", &ChestPart::InerBody);
    t.field("f", &ChestPart::f);
    t.field("g", &ChestPart::g);
    t.field("Playerfall", &ChestPart::Playerfall);
}

void ChestPart::onStart() {
    newPlayground.reset(engine().findFirst<NewPlayground>());
    eventScript = findImplementer<FingerModeHub>();
    // Only ever raises the flag, so a Playerfall already set through its field survives a scene
    // without the mark.
    if (findImplementer<FallingPlayerMark>()) Playerfall = true;
}

void ChestPart::onContactBegin(const Contact& contact) {
    if (!wear::hurts(contact)) return;
    NewPlayground* playground = newPlayground.get();
    // As in BodyParts, a hit with contact points but no blood source causes no wear.
    if (!playground && !contact.points.empty()) return;
    if (playground) wear::bleedAt(playground->Blood.get(), contact);
    Damage();
}

void ChestPart::Damage() {
    switch (rules::applyWear(f, g)) {
        case rules::WearLayer::Outer:
            wear::showLayer(Chest, f);
            return;
        case rules::WearLayer::None:
            return;
        case rules::WearLayer::Inner:
            wear::showLayer(InerBody, g);
            // The chest ends at or below 0 (a limb only below 0) and stays on to keep bleeding.
            if (g <= 0 && Playerfall)
                if (FingerModeHub* hub = eventScript.get()) hub->fallingRagdollDied();
            return;
    }
}

}  // namespace sy
