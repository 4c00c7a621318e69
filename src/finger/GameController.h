// The one controller of a finger-mode run: run state, distance score, difficulty level with its
// spawn timetable, the scroll speed the scrolling objects read, and the pool of twenty enemy
// groups (two per tag "Group1" ... "Group10") of which one at a time is scheduled to appear.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace sy {

template <class>
class TypeBuilder;
class Animation;
class AudioSource;

enum class GAMESTATE { START = 0, PLAY = 1, OVER = 2 };
std::vector<std::pair<GAMESTATE, const char*>> enumNames(GAMESTATE);

class GameController : public Behaviour {
public:
    static constexpr int kPoolSize = 20;
    static constexpr int kKinds = 10;
    static constexpr int kSlots = 11;

    // Pool index i holds a group of kind (i mod 10) + 1; entries may be empty when the scene
    // lacks a group of that tag.
    std::vector<Ref<SceneObject>> m_enemiesArray;
    Ref<SceneObject> m_lastBornEnemy;
    std::vector<Ref<Animation>> m_enemiesAnim;
    std::vector<float> m_timeRespawn;  // seconds, by delay slot
    float m_movedDistance = 0;         // score before rounding
    float m_scaleDistance = 10;        // distance units per second, at every level
    bool m_wait = false;               // a spawn is scheduled and not yet done
    bool m_firstRandomEnemy = false;   // the next draw is the first after the opening column

    // The scene's controller; a weak reference, so a reload of the scene gets a fresh one.
    static inline Ref<GameController> Instance;

    Ref<SceneObject> effect;  // shown for 2.5 s at every hundred points
    Ref<AudioSource> soundPlay;
    Ref<AudioSource> soundDie;

    static void reflect(TypeBuilder<GameController>& t);

    void onCreate() override;
    void onStart() override;

    float SpeedRunDown() const { return speedRunDown_; }
    void SetSpeedRunDown(float speed) { speedRunDown_ = speed; }
    GAMESTATE GameState() const { return gameState_; }
    void SetGameState(GAMESTATE state) { gameState_ = state; }
    bool gameJustStarted() const { return gameJustStarted_; }
    void SetGameJustStarted(bool on) { gameJustStarted_ = on; }
    const std::vector<Ref<SceneObject>>& EnemiesArray() const { return m_enemiesArray; }
    float MovedDistance() const { return m_movedDistance; }
    void SetMovedDistance(float d) { m_movedDistance = d; }
    // 1 ... 4, the difficulty level last entered.
    int Level() const { return level_; }

    void Init();
    void SetEnemiesArray();
    void SetTimeRespawnLvl1();
    void SetTimeRespawnLvl2();
    void SetTimeRespawnLvl3();
    void SetTimeRespawnLvl4();
    void SetAnimationSpeed(float speed);
    void CalculateScore();
    void SpawnEnemy();
    void SetTimeToSpawn(int index);
    void SetFirstTimeToSpawn(int index);
    Routine TurnOffEffect(float time);
    Routine WaitBeforeSpawn(int index, float time);

    // The run's score: the distance rounded to the nearest whole number, halves to even.
    int Score() const;
    // Group kind 1 ... 10 of pool index i.
    static int kindOf(int index) { return index % kKinds + 1; }
    // The delay slot for a group of kind `newKind` appearing after one of kind `lastKind`.
    static int delaySlot(int newKind, int lastKind);
    // The first-spawn delay of pool index `index` (18 s for any index without its own value).
    static float firstSpawnDelay(int index);

private:
    void enterLevel(int level);
    int poolIndexOf(const SceneObject* group) const;
    SceneObject* entry(int index) const;

    float speedRunDown_ = 2;
    GAMESTATE gameState_ = GAMESTATE::START;
    bool gameJustStarted_ = false;
    int level_ = 1;
};

}  // namespace sy
