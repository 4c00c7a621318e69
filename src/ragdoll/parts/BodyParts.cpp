/*
 * Carries a hit from contact to sprite: the contact is filtered, blood is splashed, and Damage
 * wears f or g and redraws the layer that changed.
 */
#include "ragdoll/parts/BodyParts.h"

#include "platform/core/Engine.h"
#include "platform/core/Reflect.h"
#include "platform/physics/Contact.h"
#include "platform/render/SpriteRenderer.h"
#include "ragdoll/parts/NewPlayground.h"
#include "ragdoll/parts/PartWear.h"
#include "ragdoll/RagdollRules.h"

namespace sy {

void BodyParts::reflect(TypeBuilder<BodyParts>& t) {
    t.field("f", &BodyParts::f);
    t.field("g", &BodyParts::g);
}

void BodyParts::onStart() { newPlayground.reset(engine().findFirst<NewPlayground>()); }

void BodyParts::onContactBegin(const Contact& contact) {
    if (!wear::hurts(contact)) return;
    NewPlayground* playground = newPlayground.get();
    // Without the blood source a hit that has contact points is dropped whole, wear included.
    if (!playground && !contact.points.empty()) return;
    // With no playground, only a contact without points gets this far; it had nothing to splash
    // and still wears the part.
    if (playground) wear::bleedAt(playground->Blood.get(), contact);
    Damage();
}

void BodyParts::Damage() {
    switch (rules::applyWear(f, g)) {
        case rules::WearLayer::Outer:
            wear::showLayer(object().get<SpriteRenderer>(), f);
            return;
        case rules::WearLayer::None:
            return;
        case rules::WearLayer::Inner:
            wear::showLayer(wear::innerLayerOf(object()), g);
            // Strictly below 0: a part whose g lands on exactly 0 stays on until another hit.
            if (g < 0) object().setActive(false);
            return;
    }
}

}  // namespace sy
