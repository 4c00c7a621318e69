/*
 * Runs a sandbox chest from hit to death. Contacts pass through the helpers of FreeBodyParts,
 * Damage redraws the worn list, and a used-up inner layer ends the whole ragdoll.
 */
#include "ragdoll/parts/FreeChestPart.h"

#include "platform/core/Engine.h"
#include "platform/core/Reflect.h"
#include "platform/physics/Contact.h"
#include "platform/render/SpriteRenderer.h"
#include "ragdoll/parts/FreeBodyParts.h"
#include "ragdoll/parts/PartWear.h"
#include "ragdoll/RagdollRules.h"
#include "ragdoll/hubs/SandboxHub.h"

namespace sy {

void FreeChestPart::reflect(TypeBuilder<FreeChestPart>& t) {
    t.field("Chest", &FreeChestPart::Chest);
    t.field("InerBody", &FreeChestPart::InerBody);
    t.field("ExtraHealth", &FreeChestPart::ExtraHealth);
    t.field("f", &FreeChestPart::f);
    t.field("g", &FreeChestPart::g);
    t.field("h", &FreeChestPart::h);
}

void FreeChestPart::onStart() {
    newPlayground = findImplementer<SandboxHub>();
    applyExtraHealth(object(), ExtraHealth, f, g);
}

void FreeChestPart::onContactBegin(const Contact& contact) {
    if (takeSandboxHit(contact, newPlayground.get(), h)) Damage();
}

void FreeChestPart::Damage() {
    switch (rules::applyWear(f, g, h)) {
        case rules::WearLayer::Outer:
            wear::showLayer(Chest, f);
            return;
        case rules::WearLayer::None:
            return;
        case rules::WearLayer::Inner:
            wear::showLayer(InerBody, g);
            // The chest ends at exactly 0 already, where a FreeBodyParts part would last until it
            // is below 0.
            if (g <= 0) {
                // Asked for now rather than at start, as the manager's static instance would be:
                // a hub created after this part started still hears of the death.
                if (SandboxHub* hub = findImplementer<SandboxHub>().get()) hub->ragdollDied();
                // Comes after the report, so the hub hears of the death while the ragdoll is still
                // switched on. A chest without a parent stays on.
                if (SceneObject* ragdoll = object().parent()) ragdoll->setActive(false);
            }
            return;
    }
}

}  // namespace sy
