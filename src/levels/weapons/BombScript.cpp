/*
 * Runs a thrown bomb from countdown to blast. onUpdate burns DelayTime and, once it is low enough,
 * calls the shared explosion step on every frame, with exploded_ guarding the one-off work. That
 * step switches on detectother, and onTriggerEnter turns what enters into kills, severed parts and
 * triggered TNT. onContactBegin handles direct touches, which stick the bomb to an enemy or count
 * as a hit on an ally.
 */
#include "levels/weapons/BombScript.h"

#include <cmath>

#include "levels/GameManager.h"
#include "levels/LevelRules.h"
#include "levels/actors/EnemyScript.h"
#include "levels/weapons/Explosion.h"
#include "levels/weapons/TNTScript.h"
#include "platform/core/Engine.h"
#include "platform/core/Reflect.h"
#include "platform/physics/CircleCollider.h"
#include "platform/physics/Contact.h"
#include "platform/physics/PointEffector.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/TextMesh.h"

namespace sy {

void BombScript::reflect(TypeBuilder<BombScript>& t) {
    t.field("thisPointEffecter", &BombScript::thisPointEffecter).field("tntCollider", &BombScript::tntCollider);
    t.field("explosionRadiusCollider", &BombScript::explosionRadiusCollider).field("Explode", &BombScript::Explode);
    t.field("ExplosionEffect", &BombScript::ExplosionEffect).field("detectother", &BombScript::detectother);
    t.field("t", &BombScript::t).field("DelayTime", &BombScript::DelayTime).field("TimeText", &BombScript::TimeText);
    t.field("thisRigidBody", &BombScript::thisRigidBody).field("isCollided", &BombScript::isCollided);
}

void BombScript::onEnable() {
    thisRigidBody.reset(object().get<RigidBody>());
    // A file can only point at the first circle of an object: the detection trigger, a second
    // circle beside the solid one, is the object's trigger circle.
    if (!detectother || detectother == tntCollider.get()) {
        // Cleared first, so that without a trigger circle the reference ends up empty, which the
        // explosion step skips. Were it left on the solid ball, the step's first run would switch
        // the ball off and then on again as the detection.
        detectother.reset();
        std::vector<CircleCollider*> circles;
        for (auto& b : object().behaviours())
            if (auto* c = dynamic_cast<CircleCollider*>(b.get()); c && c->isTrigger()) circles.push_back(c);
        if (!circles.empty()) detectother.reset(circles.front());
    }
}

void BombScript::onUpdate() {
    DelayTime -= time().deltaTime;
    // Halves go to the even neighbour: 2.5 s left shows "2".
    if (TextMesh* text = TimeText.get()) text->text = std::to_string(static_cast<long long>(std::nearbyint(DelayTime)));
    // With a fuse of 3 this first holds just after 2 seconds, when the text reads "1". It stays
    // true on later frames, so the step keeps running until the object is removed.
    if (DelayTime < 1) {
        Explode = false;
        runExplosionStep(*this,
                         {tntCollider.get(), explosionRadiusCollider.get(), thisPointEffecter.get(), detectother.get(),
                          ExplosionEffect.get()},
                         exploded_);
    }
}

void BombScript::onDisable() {
    if (GameManager* gm = findGameManager()) gm->removeBomb(this);
}

void BombScript::onContactBegin(const Contact& contact) {
    SceneObject* other = contact.object;
    if (!other) return;
    // Unlike the enemy branch, this one does not look at isCollided and can run on repeated
    // contacts.
    if (nameHas(other, "Allie")) {
        allyHit();
        playLevelSound(LevelSound::RagdollHit);
    }
    if (nameHas(other, "Char") && !isCollided) {
        EnemyScript* enemy = enemyOfPart(*other);
        // Leaving before isCollided is set means that touching a dead enemy does not use up the
        // bomb's one chance to stick.
        if (!enemy || enemy->IsDead) return;
        isCollided = true;
        object().setParent(other);
        // Without a body of its own the bomb rides along as a child of the part.
        if (RigidBody* body = thisRigidBody.get()) destroy(*body);
        playLevelSound(LevelSound::RagdollHit);
        releaseBodyOf(*other);
    }
}

// Nothing here checks exploded_, so the handler relies on the detection circle staying off until
// the explosion step enables it.
void BombScript::onTriggerEnter(Collider& other) {
    SceneObject& o = other.object();
    if (nameHas(&o, "TNT"))
        for (auto& b : o.behaviours())
            if (auto* tnt = dynamic_cast<TNTScript*>(b.get())) tnt->Explode = true;
    if (nameHas(&o, "Char") || nameHas(&o, "Allie")) {
        EnemyScript* enemy = enemyOfPart(o);
        // This runs for each part that enters, and a part is blown off only when giveKillMark
        // returns true for its enemy.
        if (giveKillMark(enemy)) blowOff(o);
    }
}

}  // namespace sy
