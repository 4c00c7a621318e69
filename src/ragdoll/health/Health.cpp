#include "ragdoll/health/Health.h"

#include "platform/core/Engine.h"
#include "platform/core/Reflect.h"
#include "platform/packages/OutlineCollider.h"
#include "platform/physics/Contact.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/services/Random.h"
#include "platform/ui/UiImage.h"
#include "ragdoll/Damage.h"
#include "ragdoll/parts/PartWear.h"
#include "ragdoll/RagdollRules.h"
#include "ragdoll/health/SoundControol.h"
#include "ragdoll/hubs/SandboxHub.h"

namespace sy {
void Health::reflect(TypeBuilder<Health>& t) {
    t.field("TotalHealth", &Health::TotalHealth);
    t.field("HealthPoin", &Health::HealthPoin);
    t.field("isBlast", &Health::isBlast);
    t.op("Parts", &Health::Parts);
    t.op("Blast", &Health::Blast);
}

void Health::onStart() {
    HealthPoin = TotalHealth;
    manger = findImplementer<SandboxHub>();
    soundControol.reset(engine().findFirst<SoundControol>());
    if (SceneObject* canvas = object().findChild("Canvas")) {
        SceneObject* bar = canvas->findChild("Health");
        HealthBar.reset(bar ? bar->get<UiImage>() : nullptr);
        log::diagnostic("Done");
    }
}

void Health::onContactBegin(const Contact& contact) {
    if (!wear::hurts(contact)) return;
    SandboxHub* hub = manger.get();
    if (!hub && !contact.points.empty()) return;
    if (hub) wear::splashAt(hub->sparksTemplate(), contact);
    if (const sy::Damage* hitter = contact.object->get<sy::Damage>()) Damage(*hitter);
}

void Health::Damage(const sy::Damage& damage) {
    HealthPoin -= static_cast<float>(damage.DamgeValue);
    if (UiImage* bar = HealthBar.get()) bar->setFillAmount(rules::healthFill(HealthPoin, TotalHealth));
    // Each mark sheds only while loose pieces remain, counted again after every shed piece.
    const rules::HealthMarks marks = rules::healthMarks(HealthPoin);
    for (int i = 0; i < marks.sheds; ++i)
        if (hasLoosePieces()) Parts();
    if (marks.blast) Blast();
}

bool Health::hasLoosePieces() const { return object().childCount() > kFirstLoosePiece; }

void Health::Parts() {
    if (!hasLoosePieces()) return;
    if (SoundControol* sound = soundControol.get()) sound->CarDamage();
    const int count = static_cast<int>(object().childCount());
    SceneObject* piece = object().child(random().range(static_cast<int>(kFirstLoosePiece), count));
    piece->setParent(nullptr, Keep::WorldPosition);
    // The piece's collider follows the visible outline of its sprite.
    if (piece->get<SpriteRenderer>()) piece->add<OutlineCollider>();
    RigidBody& body = piece->add<RigidBody>();
    body.setBodyType(BodyType::Dynamic);
    body.addForce({5, 5}, ForceMode::Force);
}

void Health::Blast() {
    SandboxHub* hub = manger.get();
    SceneObject* blast = hub ? hub->blastTemplate() : nullptr;
    if (isBlast && blast) instantiate(*blast, object().position(), Quat{1, 0, 0, 0});
    object().setActive(false);
    // Switched off it is gone for good: nothing switches it on again, so it goes at the end of
    // the frame rather than staying in the scene, unseen, for the rest of the visit. So does a
    // bare group it came in (an air strike's bombs, a cluster's bomblets) once nothing is left in it.
    destroy(object());
    for (SceneObject* group = object().parent(); group && group->behaviours().empty(); group = group->parent()) {
        bool emptied = true;
        for (size_t i = 0; i < group->childCount(); ++i) emptied = emptied && group->child(i)->dying();
        if (!emptied) break;
        destroy(*group);
    }
}

}  // namespace sy
