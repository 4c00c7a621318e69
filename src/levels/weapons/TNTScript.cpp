/*
 * Sets the crate off and spreads its blast. A spike contact or another script raises Explode, and
 * from then on onUpdate() hands the crate's colliders, effector and effect object to the shared
 * explosion step. Trigger entries carry the blast on to other TNT, bombs, enemy parts and allies.
 */
#include "levels/weapons/TNTScript.h"

#include "levels/LevelRules.h"
#include "levels/actors/EnemyScript.h"
#include "levels/weapons/BombScript.h"
#include "levels/weapons/Explosion.h"
#include "platform/core/Reflect.h"
#include "platform/physics/CircleCollider.h"
#include "platform/physics/Contact.h"
#include "platform/physics/PointEffector.h"
#include "platform/physics/PolygonCollider.h"

namespace sy {

void TNTScript::reflect(TypeBuilder<TNTScript>& t) {
    t.field("thisPointEffecter", &TNTScript::thisPointEffecter).field("tntCollider", &TNTScript::tntCollider);
    t.field("explosionRadiusCollider", &TNTScript::explosionRadiusCollider).field("Explode", &TNTScript::Explode);
    t.field("ExplosionEffect", &TNTScript::ExplosionEffect).field("detectother", &TNTScript::detectother);
}

void TNTScript::onUpdate() {
    // Explode is not cleared here, so the step runs again each frame while it stays set; exploded_
    // goes along with it.
    if (!Explode) return;
    runExplosionStep(*this,
                     {tntCollider.get(), explosionRadiusCollider.get(), thisPointEffecter.get(), detectother.get(),
                      ExplosionEffect.get()},
                     exploded_);
}

void TNTScript::onContactBegin(const Contact& contact) {
    if (nameHas(contact.object, "Spike")) Explode = true;
}

void TNTScript::onTriggerEnter(Collider& other) {
    SceneObject& o = other.object();
    // Only the flag is raised, so the other crate goes off from its own onUpdate() and not inside
    // this callback.
    if (nameHas(&o, "TNT"))
        for (auto& b : o.behaviours())
            if (auto* tnt = dynamic_cast<TNTScript*>(b.get())) tnt->Explode = true;
    if (nameHas(&o, "Bomb"))
        for (auto& b : o.behaviours())
            if (auto* bomb = dynamic_cast<BombScript*>(b.get())) bomb->DelayTime = 0;
    if (nameHas(&o, "Char")) {
        EnemyScript* enemy = enemyOfPart(o);
        if (!enemy || enemy->IsDead) return;
        blowOff(o);
        // The script to mark sits two levels above the part, on its parent's parent. If either
        // level is absent, the part is still blown off but no kill mark is given.
        if (SceneObject* body = o.parent())
            if (SceneObject* holder = body->parent())
                for (auto& b : holder->behaviours())
                    if (auto* e = dynamic_cast<EnemyScript*>(b.get())) giveKillMark(e);
    }
    if (nameHas(&o, "Allie")) {
        blowOff(o);
        allyHit(SetsGameOver::No);
    }
}

}  // namespace sy
