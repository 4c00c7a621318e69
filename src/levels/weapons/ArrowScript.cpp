/*
 * Launches the arrow along its own right axis in onStart, then lets the name of whatever it hits
 * decide its fate. onContactBegin is a chain of name tests in which a completed branch falls
 * through to the later ones, ending with "Char", which strikePart handles. isHit marks a spent
 * arrow and makes several branches return at once; onEnable clears it. The body reference is
 * filled in onStart and may be empty after dropBody, so it is checked before each use.
 */
#include "levels/weapons/ArrowScript.h"

#include "levels/GameManager.h"
#include "levels/LevelRules.h"
#include "levels/actors/EnemyScript.h"
#include "levels/weapons/TNTScript.h"
#include "platform/core/Engine.h"
#include "platform/core/Reflect.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Contact.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/services/Random.h"
#include "ragdoll/parts/PartWear.h"

namespace sy {

void ArrowScript::reflect(TypeBuilder<ArrowScript>& t) {
    t.field("thisrigidbody", &ArrowScript::thisrigidbody).field("AppleHitsCount", &ArrowScript::AppleHitsCount);
    t.field("BloodEffect", &ArrowScript::BloodEffect).field("isHit", &ArrowScript::isHit);
    t.field("gameManager", &ArrowScript::gameManager).field("BaloonPopEffect", &ArrowScript::BaloonPopEffect);
    t.field("Enjections", &ArrowScript::Enjections).field("pos", &ArrowScript::pos);
}

void ArrowScript::onEnable() {
    isHit = false;
    AppleHitsCount = 0;
    gameManager.reset(findGameManager());
}

void ArrowScript::onStart() {
    // An empty list leaves the sprite as it is, and the check also keeps the random range below
    // from being empty.
    if (!Enjections.empty())
        if (SceneObject* look = object().child(0))
            if (SpriteRenderer* r = look->get<SpriteRenderer>())
                r->sprite = Enjections[size_t(random().range(0, int(Enjections.size())))];
    thisrigidbody.reset(object().get<RigidBody>());
    if (RigidBody* body = thisrigidbody.get()) {
        const Vec3 axis = object().right();
        // Only the x and y of the axis count: an arrow turned 90 degrees about z is launched
        // straight up.
        body->addForce(Vec2{axis.x, axis.y} * kLaunchImpulse, ForceMode::Impulse);
    }
}

void ArrowScript::onTriggerEnter(Collider& other) {
    SceneObject& o = other.object();
    if (!nameHas(&o, "Obstacle")) return;
    // The arrow loses its speed, but isHit stays untouched, so it can still strike something
    // afterwards.
    if (RigidBody* body = thisrigidbody.get()) body->setVelocity({0, 0});
    playLevelSound(LevelSound::Fruit);
    AppleHitsCount += 1;
    destroy(o);
}

void ArrowScript::dropBody() {
    // Destroys the body alone; the arrow's object stays and can follow the parent it was given.
    if (RigidBody* body = thisrigidbody.get()) destroy(*body);
}

void ArrowScript::onContactBegin(const Contact& contact) {
    SceneObject* other = contact.object;
    if (!other) return;
    if (nameHas(other, "Platform")) {
        if (isHit) return;
        object().setParent(other);
        dropBody();
        isHit = true;
    }
    if (nameHas(other, "Knife")) {
        if (isHit) return;
        dropBody();
        isHit = true;
    }
    if (nameHas(other, "TNT")) {
        if (isHit) return;
        dropBody();
        if (TNTScript* tnt = other->get<TNTScript>()) tnt->Explode = true;
        isHit = true;
    }
    if (nameHas(other, "Wheel")) {
        if (isHit) return;
        object().setParent(other);
        dropBody();
        setEnabled(false);
        destroy(object(), kStuckLifetime);
    }
    if (nameHas(other, "Baloon")) {
        if (isHit) return;
        destroy(object());
        destroy(*other);
        if (BaloonPopEffect) instantiate(*BaloonPopEffect, other->position(), Quat{1, 0, 0, 0});
    }
    if (nameHas(other, "Allie")) {
        if (isHit) return;
        isHit = true;
        allyHit();
        dropBody();
        object().setParent(other);
        playLevelSound(LevelSound::RagdollHit);
    }
    if (nameHas(other, "rope")) {
        // Destroying the parent removes the whole group the touched piece belongs to. isHit is not
        // consulted here, so a spent arrow that touches a rope cuts it as well.
        if (SceneObject* rope = other->parent()) destroy(*rope);
        destroy(object());
    }
    if (!nameHas(other, "Char")) return;
    strikePart(contact);
}

void ArrowScript::strikePart(const Contact& contact) {
    SceneObject& part = *contact.object;
    Vec3 d = object().position() - part.position();
    const float len = glm::length(d);
    // Unit direction from the part towards the arrow: an offset of (3, 4, 0) has length 5 and
    // becomes (0.6, 0.8, 0). If the two positions coincide the direction is zero, which avoids
    // dividing by zero and gives no push.
    d = len > 1e-5f ? d / len : Vec3{0, 0, 0};
    if (contact.rigidbody) contact.rigidbody->addForce(Vec2{d.x, d.y} * kPartPush, ForceMode::Force);
    if (!isHit) {
        isHit = true;
        wear::bleedAt(BloodEffect.get(), contact);
        // Plays once per contact point, so a hit with two points sounds twice.
        for (std::size_t i = 0; i < contact.points.size(); ++i) playLevelSound(LevelSound::RagdollHit);
        giveKillMark(enemyAbove(part));
        if (RigidBody* body = thisrigidbody.get()) {
            body->setKinematic(true);
            body->setSimulated(false);
            body->setVelocity({0, 0});
        }
        object().setParent(&part);
        dropBody();
    }
    // Reached by a spent arrow too: it still pushes the part, but causes no second bleeding or
    // kill mark, and is then switched off and removed after the delay.
    setEnabled(false);
    destroy(object(), kStuckLifetime);
}

}  // namespace sy
