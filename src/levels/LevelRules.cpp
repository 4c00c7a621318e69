/*
 * Holds the shared effects that weapons and hazards apply to a level: spending the budget, marking
 * kills, releasing bodies and playing sounds. The controller and sound holder are searched for on
 * every call and not cached, and when one is absent the rule that needs it does nothing.
 */
#include "levels/LevelRules.h"

#include "levels/GameManager.h"
#include "levels/actors/EnemyScript.h"
#include "levels/flow/SoundControl.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/physics/HingeJoint.h"
#include "ragdoll/balance/PlayerHandler.h"

namespace sy {

GameManager* findGameManager() { return engine().findFirst<GameManager>(); }

SoundControl* findSoundControl() { return engine().findFirst<SoundControl>(); }

void playLevelSound(LevelSound sound) {
    SoundControl* holder = findSoundControl();
    if (!holder) return;
    Ref<AudioSource>* source = nullptr;
    switch (sound) {
        case LevelSound::Fruit: source = &holder->FruitSound; break;
        case LevelSound::RagdollHit: source = &holder->RagdollHitSound; break;
        case LevelSound::Shoot: source = &holder->ShootSound; break;
        case LevelSound::ObjectHit: source = &holder->ObjectHitSound; break;
        case LevelSound::Explosion: source = &holder->ExplosionSound; break;
    }
    // Both tests matter: source stays null for a value outside the switch, and the holder's
    // reference may itself be empty.
    if (source && *source) (*source)->play();
}

void allyHit(SetsGameOver setsGameOver) {
    GameManager* gm = findGameManager();
    if (!gm) return;
    gm->KnifeOfLevel = 0;
    gm->BaloonOfLevel = 0;
    gm->BombOfLevel = 0;
    if (setsGameOver == SetsGameOver::Yes) gm->GameOver = true;
}

EnemyScript* enemyOfPart(const SceneObject& part) {
    // Climbs exactly two parents, so a part nested deeper or shallower finds no enemy here;
    // enemyAbove has no such limit.
    SceneObject* body = part.parent();
    SceneObject* enemy = body ? body->parent() : nullptr;
    return enemy ? enemy->get<EnemyScript>() : nullptr;
}

EnemyScript* enemyAbove(const SceneObject& object) { return object.getInParent<EnemyScript>(); }

bool giveKillMark(EnemyScript* enemy) {
    // IsDead makes the mark a one-time event: if two parts of one enemy are struck, the first call
    // returns true and the second false, so a caller acting on true acts once per enemy.
    if (!enemy || enemy->IsDead) return false;
    enemy->IsDead = true;
    enemy->forCount = true;
    return true;
}

void releaseBodyOf(const SceneObject& part) {
    if (SceneObject* body = part.parent())
        if (PlayerHandler* handler = body->get<PlayerHandler>()) handler->RBOn();
}

void blowOff(SceneObject& part) {
    // Goes through all behaviours because a part may carry several hinges. They are disabled, not
    // removed, and those already being destroyed are skipped.
    for (auto& b : part.behaviours())
        if (auto* hinge = dynamic_cast<HingeJoint*>(b.get()); hinge && !hinge->dying()) hinge->setEnabled(false);
}

}  // namespace sy
