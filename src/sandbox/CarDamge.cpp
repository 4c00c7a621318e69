/*
 * Turns contacts into damage, and damage into lost pieces and finally an explosion. onStart caches
 * the manager and the sound source and makes the car itself harmful; onContactBegin passes a
 * hitter's damage to Damage(), which calls Parts() and Blast() by the health that remains. Both
 * detach children through shed(), so the child count falls as the car breaks up and is checked
 * again before each step.
 */
#include "sandbox/CarDamge.h"

#include "platform/core/Engine.h"
#include "platform/core/Reflect.h"
#include "platform/packages/OutlineCollider.h"
#include "platform/physics/Contact.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/services/Random.h"
#include "sandbox/UIForFreeToPlay.h"
#include "ragdoll/Damage.h"
#include "sandbox/Manger.h"
#include "ragdoll/parts/PartWear.h"
#include "ragdoll/health/SoundControol.h"

namespace sy {

void CarDamge::reflect(TypeBuilder<CarDamge>& t) {
    t.field("Health", &CarDamge::Health);
    t.op("Parts", &CarDamge::Parts);
    t.op("Blast", &CarDamge::Blast);
}

void CarDamge::onStart() {
    manger.reset(engine().findFirst<Manger>());
    soundControol.reset(engine().findFirst<SoundControol>());
    // A template that already gives the body a Damage keeps it (and its value): a second one
    // would only shadow it for whoever looks the first one up.
    if (!object().get<sy::Damage>()) object().add<sy::Damage>().DamgeValue = kOwnDamage;
    // This is the tag wear::hurts() looks for, so the car counts as harmful to whatever uses that
    // test, other cars included.
    object().setTag("Enemy");
}

void CarDamge::onContactBegin(const Contact& contact) {
    if (!wear::hurts(contact)) return;
    if (Manger* m = manger.get()) wear::splashAt(m->Sparks.get(), contact);
    // Sparks need just the tag, while health drops only if the touching object itself carries a
    // Damage.
    if (const sy::Damage* hitter = contact.object->get<sy::Damage>()) Damage(hitter);
}

void CarDamge::Damage(const sy::Damage* damage) {
    if (!damage) return;
    Health -= damage->DamgeValue;
    auto pieces = [this] { return object().childCount() >= 3; };
    // The bands test the health left, not the threshold crossed, so each hit sheds again: from
    // 100, a hit of 40 leaves 60 and sheds one piece, and a hit of 50 leaves 50 and sheds up to
    // two.
    if (Health > 80) return;
    if (pieces()) Parts();
    if (Health >= 60) return;
    if (pieces()) Parts();
    if (Health >= 40) return;
    if (pieces()) Parts();
    if (Health < 20 && object().childCount() >= 2) Blast();
}

void CarDamge::shed(SceneObject& piece) {
    piece.setParent(nullptr, Keep::WorldPosition);
    if (piece.get<SpriteRenderer>() && !piece.get<OutlineCollider>()) piece.add<OutlineCollider>();
    // A piece that already has a body keeps it and is just made dynamic.
    RigidBody* body = piece.get<RigidBody>();
    if (!body) body = &piece.add<RigidBody>();
    body->setBodyType(BodyType::Dynamic);
    body->addForce({5, 5}, ForceMode::Force);
}

void CarDamge::Parts() {
    const int count = static_cast<int>(object().childCount());
    if (count < 3) return;
    if (SoundControol* s = soundControol.get()) s->CarDamage();
    // The upper bound is exclusive: with 5 children the draw is 2, 3 or 4. Children 0 and 1 are
    // never drawn, which keeps child 1 for Blast().
    shed(*object().child(static_cast<size_t>(random().range(2, count))));
}

void CarDamge::Blast() {
    Manger* m = manger.get();
    if (m && m->BlastFX) instantiate(*m->BlastFX, object().position(), Quat{1, 0, 0, 0});
    // Detaching takes the child out of the root's tree, so switching the root off below does not
    // hide it.
    if (SceneObject* c = object().child(1)) shed(*c);
    if (m) m->ChangePlayerEvent();
    if (UIForFreeToPlay* panel = engine().findFirst<UIForFreeToPlay>())
        if (SceneObject* p = panel->CarControll.get()) p->setActive(false);
    if (SceneObject* root = object().parent()) root->setActive(false);
}

}  // namespace sy
