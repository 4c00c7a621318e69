/*
 * Steers a thrown knife and decides what its contacts do. onUpdate turns it along its velocity and
 * stores that velocity in flight_, from which strikePart later takes the push direction.
 * onContactBegin tests the struck object's name word by word without returning in between, so a
 * name holding two of the words runs both branches. iscollided, once set, shuts out later
 * contacts; balloons and allies leave it unset.
 */
#include "levels/weapons/KNIFE.h"

#include <cmath>

#include "levels/LevelRules.h"
#include "levels/actors/EnemyScript.h"
#include "platform/core/Engine.h"
#include "platform/core/Reflect.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Contact.h"
#include "platform/physics/RigidBody.h"
#include "ragdoll/parts/PartWear.h"

namespace sy {

void KNIFE::reflect(TypeBuilder<KNIFE>& t) {
    t.field("ArrowForce", &KNIFE::ArrowForce).field("thisRigidbody", &KNIFE::thisRigidbody);
    t.field("BloodEffect", &KNIFE::BloodEffect).field("TntEffect", &KNIFE::TntEffect);
    t.field("Effects", &KNIFE::Effects).field("AppleHitsCount", &KNIFE::AppleHitsCount);
    t.field("isHit", &KNIFE::isHit).field("DidHit", &KNIFE::DidHit).field("iscollided", &KNIFE::iscollided);
}

void KNIFE::onStart() { thisRigidbody.reset(object().get<RigidBody>()); }

void KNIFE::onUpdate() {
    RigidBody* body = thisRigidbody.get();
    if (!body) return;
    const Vec2 v = body->velocity();
    // Below a speed of 1e-5 there is no usable direction, so the angle and flight_ keep their last
    // values.
    if (v.x * v.x + v.y * v.y < 1e-10f) return;
    flight_ = v;
    // The angle is counted from the positive x axis: a velocity of (3, 3) gives 45 degrees, (0,
    // -5) gives -90.
    object().setEulerAngles({0, 0, glm::degrees(std::atan2(v.y, v.x))});
}

void KNIFE::onContactBegin(const Contact& contact) {
    if (iscollided) return;
    SceneObject* other = contact.object;
    if (!other) return;
    RigidBody* body = thisRigidbody.get();

    if (nameHas(other, "TNT")) destroy(object());
    if (nameHas(other, "Baloon")) destroy(*other);
    if (nameHas(other, "TNT")) iscollided = true;
    if (nameHas(other, "Stone")) {
        iscollided = true;
        object().setParent(other);
        if (body) {
            body->setVelocity({0, 0});
            body->setSimulated(false);
        }
    }
    if (nameHas(other, "rope")) {
        iscollided = true;
        // The contact is with one piece, so its parent is destroyed to take the whole rope away.
        if (SceneObject* rope = other->parent()) destroy(*rope);
        destroy(object());
    }
    if (nameHas(other, "Wall")) {
        iscollided = true;
        if (body) {
            body->setKinematic(true);
            body->setSimulated(false);
            body->setBodyType(BodyType::Static);
        }
        destroy(object(), kStuckLifetime);
    }
    if (nameHas(other, "Crate")) {
        iscollided = true;
        playLevelSound(LevelSound::ObjectHit);
        if (isHit <= 0) isHit += 1;
        if (body) body->setSimulated(false);
        if (BoxCollider* box = object().get<BoxCollider>()) box->setEnabled(false);
        object().setParent(other);
        // Ends the steering in onUpdate, so the knife keeps its angle in the crate until it is
        // removed.
        setEnabled(false);
        destroy(object(), kStuckLifetime);
    }
    if (nameHas(other, "Allie")) allyHit();
    if (nameHas(other, "Char") && !DidHit) strikePart(contact);
}

// Sticks the knife to the part and pushes the part whatever state its enemy is in; sound, blood,
// kill and cut follow only for a live enemy. contact.object must not be null, which onContactBegin
// has checked.
void KNIFE::strikePart(const Contact& contact) {
    SceneObject& part = *contact.object;
    DidHit = true;
    iscollided = true;
    object().setParent(&part);
    if (RigidBody* body = thisRigidbody.get()) {
        body->setKinematic(true);
        body->setSimulated(false);
        destroy(*body);
    }
    // The stuck knife rides on the part; its own collider would otherwise become part of the
    // limb's body and shove the neighbouring limbs it overlaps.
    if (BoxCollider* box = object().get<BoxCollider>()) box->setEnabled(false);
    if (contact.rigidbody) {
        // flight_ is used because the knife's own body has just been given up for destruction.
        // Dividing by the speed leaves only the direction: (6, 8) has speed 10 and gives a force
        // of (36, 48), which is kPartPush long at any speed. The check below avoids dividing by
        // zero for a knife that never moved.
        const float speed = std::sqrt(flight_.x * flight_.x + flight_.y * flight_.y);
        if (speed > 1e-5f) contact.rigidbody->addForce(flight_ / speed * kPartPush, ForceMode::Force);
    }
    EnemyScript* enemy = enemyOfPart(part);
    // In a dead enemy the knife simply stays stuck; DidHit and iscollided are already set, so it
    // cannot go on to strike another.
    if (!enemy || enemy->IsDead) return;
    playLevelSound(LevelSound::RagdollHit);
    setEnabled(false);
    giveKillMark(enemy);
    if (isHit <= 0) wear::bleedAt(BloodEffect.get(), contact);
    blowOff(part);
}

}  // namespace sy
