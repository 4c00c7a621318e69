/*
 * Wears a sandbox part and holds the two helpers it shares with FreeChestPart. The starting wear
 * is settled in onStart; after that takeSandboxHit decides whether a contact counts and refreshes
 * h, and Damage spends it.
 */
#include "ragdoll/parts/FreeBodyParts.h"

#include "platform/core/Engine.h"
#include "platform/core/Reflect.h"
#include "platform/physics/Contact.h"
#include "platform/render/SpriteRenderer.h"
#include "ragdoll/balance/Balance.h"
#include "ragdoll/Damage.h"
#include "ragdoll/parts/PartWear.h"
#include "ragdoll/RagdollRules.h"
#include "ragdoll/hubs/SandboxHub.h"

namespace sy {

void FreeBodyParts::reflect(TypeBuilder<FreeBodyParts>& t) {
    t.field("ExtraHealth", &FreeBodyParts::ExtraHealth);
    t.field("f", &FreeBodyParts::f);
    t.field("g", &FreeBodyParts::g);
    t.field("h", &FreeBodyParts::h);
}

// Both layers start from the same value. An unmarked part, or one with no Damage at or above it,
// keeps its f and g.
void applyExtraHealth(const SceneObject& part, bool extraHealth, float& f, float& g) {
    const Damage* toughness = part.getInParent<Damage>();
    if (!toughness || !extraHealth) return;
    f = g = rules::wearFromHealthValue(toughness->HealthValue);
}

bool takeSandboxHit(const Contact& contact, SandboxHub* hub, float& h) {
    if (!wear::hurts(contact)) return false;
    if (!hub && !contact.points.empty()) return false;
    if (hub) wear::bleedAt(hub->bloodTemplate(), contact);
    // The new value replaces the old one and does not add to it; a hitter without a Damage leaves
    // the last one in force.
    if (const Damage* hitter = contact.object->get<Damage>()) h = rules::extraWearFromDamage(hitter->DamgeValue);
    return true;
}

void FreeBodyParts::onStart() {
    newPlayground = findImplementer<SandboxHub>();
    applyExtraHealth(object(), ExtraHealth, f, g);
}

void FreeBodyParts::onContactBegin(const Contact& contact) {
    // h is passed by reference, so this hitter's extra wear already counts in the Damage call that
    // follows.
    if (takeSandboxHit(contact, newPlayground.get(), h)) Damage();
}

void FreeBodyParts::Damage() {
    switch (rules::applyWear(f, g, h)) {
        case rules::WearLayer::Outer:
            wear::showLayer(object().get<SpriteRenderer>(), f);
            return;
        case rules::WearLayer::None:
            return;
        case rules::WearLayer::Inner:
            wear::showLayer(wear::innerLayerOf(object()), g);
            // Checked before the switch-off below, so one heavy hit can do both.
            if (g < rules::kBalanceLossWear)
                if (Balance* balance = object().get<Balance>()) balance->setEnabled(false);
            if (g < 0) object().setActive(false);
            return;
    }
}

}  // namespace sy
