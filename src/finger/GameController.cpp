/*
 * Keeps the run state, the score and the spawning of enemy groups. Init fills the pool before it
 * enters level 1, because entering a level also sets the speed of the pooled animations. In a run,
 * CalculateScore may change the level and SpawnEnemy schedules one group at a time, with m_wait
 * holding off the next draw until that group is switched on. The delay depends on the new group,
 * the group born last and the level's table.
 */
#include "finger/GameController.h"

#include <array>
#include <set>

#include "finger/UIManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Reflect.h"
#include "platform/render/animation/Animation.h"
#include "platform/services/Random.h"
#include "platform/services/Settings.h"
#include "platform/ui/UiText.h"

namespace sy {
namespace {

// The respawn delays are indexed by the result of delaySlot, so their order must match the numbers
// in its table.
struct LevelTable {
    std::array<float, GameController::kSlots> respawn;
    float speedRunDown;
    float animationSpeed;
};

// Indexed by level - 1. Each delay drops by 2 seconds, 2 again, then 0.5: slot 0 goes 9, 7, 5,
// 4.5.
constexpr std::array<LevelTable, 4> kLevels{{
    {{9, 8.8f, 7, 6.5f, 9.2f, 8.8f, 7, 6, 8.7f, 8, 6.2f}, 2, 0.5f},
    {{7, 6.8f, 5, 4.5f, 7.2f, 6.8f, 5, 4, 6.7f, 6, 4.2f}, 2.5f, 0.7f},
    {{5, 4.8f, 3, 2.5f, 5.2f, 4.8f, 3, 2, 4.7f, 4, 2.2f}, 3, 0.9f},
    {{4.5f, 4.3f, 2.5f, 2, 4.7f, 4.3f, 2.5f, 1.5f, 4.2f, 3.5f, 1.7f}, 3.5f, 1.2f},
}};

constexpr float kOpeningGap = 10;    // the opening column stacks its three groups this far apart
constexpr float kEffectSeconds = 2.5f;

}  // namespace

std::vector<std::pair<GAMESTATE, const char*>> enumNames(GAMESTATE) {
    return {{GAMESTATE::START, "START"}, {GAMESTATE::PLAY, "PLAY"}, {GAMESTATE::OVER, "OVER"}};
}

void GameController::reflect(TypeBuilder<GameController>& t) {
    t.field("effect", &GameController::effect);
    t.field("soundPlay", &GameController::soundPlay).field("soundDie", &GameController::soundDie);
    t.field("m_scaleDistance", &GameController::m_scaleDistance);
    t.field("m_movedDistance", &GameController::m_movedDistance);
    t.field("GameState", &GameController::gameState_);
    t.field("SpeedRunDown", &GameController::speedRunDown_);
}

void GameController::onCreate() { claimSingleInstance(Instance, *this); }

void GameController::onStart() { Init(); }

void GameController::Init() {
    engine().clock().targetFrameRate = 60;
    SetEnemiesArray();
    m_timeRespawn.assign(kSlots, 0.0f);
    SetTimeRespawnLvl1();
    m_movedDistance = 0;
    gameState_ = GAMESTATE::START;
    if (UIManager* ui = UIManager::Instance.get())
        if (UiText* label = ui->scoreInGameText.get()) label->setText("0");
}

void GameController::SetEnemiesArray() {
    m_enemiesArray.assign(kPoolSize, Ref<SceneObject>());
    std::set<int> missingKinds;
    for (int n = 1; n <= kPoolSize; ++n) {
        // The second half of the pool repeats the kinds of the first: n = 3 and n = 13 both look
        // for Group3.
        const int kind = n <= kKinds ? n : n - kKinds;
        // Switched off at once, so the second look-up of a tag finds the other group.
        SceneObject* group = engine().findWithTag("Group" + std::to_string(kind));
        if (!group) {
            // The set keeps a kind that is missing from both halves of the pool from being logged
            // twice.
            if (missingKinds.insert(kind).second)
                log::error("GameController: no active group tagged Group", kind, "; its pool entries stay empty");
            continue;
        }
        m_enemiesArray[n - 1].reset(group);
        group->setActive(false);
    }
    m_enemiesAnim.clear();
    // Collected from the last entry to the first; SetAnimationSpeed walks this list backwards, so
    // speeds are applied in pool order.
    for (int i = kPoolSize - 1; i >= 0; --i)
        if (SceneObject* group = entry(i))
            if (Animation* anim = group->get<Animation>()) m_enemiesAnim.emplace_back(anim);
}

void GameController::SetTimeRespawnLvl1() { enterLevel(1); }
void GameController::SetTimeRespawnLvl2() { enterLevel(2); }
void GameController::SetTimeRespawnLvl3() { enterLevel(3); }
void GameController::SetTimeRespawnLvl4() { enterLevel(4); }

// A spawn already waiting keeps the delay it was given; only those scheduled later use the new
// table. Entering the same level again writes the same values, so a score that stays at 500 for
// several frames does no harm.
void GameController::enterLevel(int level) {
    const LevelTable& table = kLevels[static_cast<size_t>(level - 1)];
    m_timeRespawn.assign(table.respawn.begin(), table.respawn.end());
    speedRunDown_ = table.speedRunDown;
    level_ = level;
    SetAnimationSpeed(table.animationSpeed);
}

void GameController::SetAnimationSpeed(float speed) {
    for (auto it = m_enemiesAnim.rbegin(); it != m_enemiesAnim.rend(); ++it)
        if (Animation* anim = it->get()) anim->setAllSpeeds(speed);
}

// Rounds to the nearest whole number, halves to even: 99.6 gives 100, and so does 100.5.
int GameController::Score() const { return roundHalfEvenSaturating(m_movedDistance); }

void GameController::CalculateScore() {
    m_movedDistance += time().deltaTime * m_scaleDistance;
    const int score = Score();
    if (UIManager* ui = UIManager::Instance.get())
        if (UiText* label = ui->scoreInGameText.get()) label->setText(std::to_string(score));
    // Zero is left out because it too divides by 100. A score can last several frames, and each of
    // them switches the effect on and starts its own switch-off.
    if (score != 0 && score % 100 == 0) {
        if (SceneObject* fx = effect.get()) fx->setActive(true);
        startRoutine(TurnOffEffect(kEffectSeconds));
    }
    // Only an exact hit enters a level: a long frame that carries the score past 500 skips it.
    if (score == 500)
        SetTimeRespawnLvl2();
    else if (score == 1000)
        SetTimeRespawnLvl3();
    else if (score == 1500)
        SetTimeRespawnLvl4();
}

void GameController::SpawnEnemy() {
    if (gameJustStarted_) {
        gameJustStarted_ = false;
        SceneObject* first = entry(0);
        SceneObject* second = entry(1);
        SceneObject* third = entry(2);
        // With the first group at y 12 the others go to 22 and 32. Without a first group the count
        // starts from 0, and without a second the third moves down into its place.
        float y = first ? first->position().y : 0.0f;
        if (first) first->setActive(true);
        if (second) {
            y += kOpeningGap;
            second->setPosition({second->position().x, y, 0});
            second->setActive(true);
        }
        if (third) {
            y += kOpeningGap;
            third->setPosition({third->position().x, y, 0});
            third->setActive(true);
        }
        // The next draw takes its delay from firstSpawnDelay instead of the level's table.
        m_firstRandomEnemy = true;
        m_lastBornEnemy.reset(third);
        return;
    }
    if (m_wait) return;

    // Drawing round(uniform [0, 19]) again while the entry is on gives each inactive entry a
    // weight of 1 (0 and 19 half that). Drawn once over the inactive entries with those weights,
    // the result is the same, and a pool with nothing to spare waits for the next frame instead
    // of drawing for ever.
    float total = 0;
    std::array<float, kPoolSize> weight{};
    for (int i = 0; i < kPoolSize; ++i) {
        SceneObject* group = entry(i);
        if (!group || group->activeSelf()) continue;
        weight[static_cast<size_t>(i)] = (i == 0 || i == kPoolSize - 1) ? 0.5f : 1.0f;
        total += weight[static_cast<size_t>(i)];
    }
    if (total <= 0) return;
    // Example: with only entries 0, 4 and 19 off, the weights are 0.5, 1 and 0.5, total 2. A pick
    // of 1.2 falls to 0.7, then to -0.3, and stops at entry 4.
    float pick = random().value() * total;
    int index = -1;
    for (int i = 0; i < kPoolSize; ++i) {
        if (weight[static_cast<size_t>(i)] <= 0) continue;
        // Set before the test, so if rounding keeps pick from going below 0, the last inactive
        // entry is used and index is never left at -1.
        index = i;
        pick -= weight[static_cast<size_t>(i)];
        if (pick < 0) break;
    }

    // Stays set for the whole delay; without it each frame would draw and schedule another group.
    m_wait = true;
    if (m_firstRandomEnemy) {
        m_firstRandomEnemy = false;
        SetFirstTimeToSpawn(index);
    } else {
        SetTimeToSpawn(index);
    }
}

// The new kind picks the row (up to 3, up to 8, above) and the last-born kind the column. Kind 5
// after kind 6 is row 1, column 3, so slot 4: 9.2 seconds at level 1 and 4.7 at level 4.
int GameController::delaySlot(int newKind, int lastKind) {
    // Columns: last-born kind 1 or 2 | 3 | 4, 5 or 7 | 6 | 8 | 9 | 10.
    static constexpr int kRows[3][7] = {{3, 1, 2, 0, 1, 0, 1}, {7, 5, 6, 4, 5, 4, 4}, {10, 9, 10, 8, 9, 8, 8}};
    int column = 0;
    switch (lastKind) {
        case 3: column = 1; break;
        case 4: case 5: case 7: column = 2; break;
        case 6: column = 3; break;
        case 8: column = 4; break;
        case 9: column = 5; break;
        case 10: column = 6; break;
        default: column = 0; break;
    }
    const int row = newKind <= 3 ? 0 : newKind <= 8 ? 1 : 2;
    return kRows[row][column];
}

// Takes a pool index, not a kind: 8 and 18 are the two entries of kind 9, and 9 and 19 those of
// kind 10.
float GameController::firstSpawnDelay(int index) {
    switch (index) {
        case 8: case 9: case 12: case 18: case 19: return 17.6f;
        default: return 18.0f;
    }
}

void GameController::SetTimeToSpawn(int index) {
    const int last = poolIndexOf(m_lastBornEnemy.get());
    // If the last-born group is gone or not in the pool, it counts as kind 1.
    const int slot = delaySlot(kindOf(index), last >= 0 ? kindOf(last) : 1);
    startRoutine(WaitBeforeSpawn(index, m_timeRespawn[static_cast<size_t>(slot)]));
}

void GameController::SetFirstTimeToSpawn(int index) { startRoutine(WaitBeforeSpawn(index, firstSpawnDelay(index))); }

Routine GameController::TurnOffEffect(float seconds) {
    co_await waitSeconds(seconds);
    if (SceneObject* fx = effect.get()) fx->setActive(false);
}

Routine GameController::WaitBeforeSpawn(int index, float seconds) {
    co_await waitSeconds(seconds);
    // After death the pending group stays off and m_wait stays set: nothing appears again.
    if (gameState_ != GAMESTATE::PLAY) co_return;
    // Looked up after the wait, since a plain pointer held across it could outlive the group.
    SceneObject* group = entry(index);
    if (!group) co_return;
    group->setActive(true);
    m_wait = false;
    // The next call of SetTimeToSpawn reads this to choose its column.
    m_lastBornEnemy.reset(group);
}

int GameController::poolIndexOf(const SceneObject* group) const {
    // Without this check a null group would match the first empty pool entry and pass for a real
    // index.
    if (!group) return -1;
    for (int i = 0; i < static_cast<int>(m_enemiesArray.size()); ++i)
        if (m_enemiesArray[static_cast<size_t>(i)].get() == group) return i;
    return -1;
}

// An index out of range and an empty entry both give null, so callers need only one test.
SceneObject* GameController::entry(int index) const {
    if (index < 0 || index >= static_cast<int>(m_enemiesArray.size())) return nullptr;
    return m_enemiesArray[static_cast<size_t>(index)].get();
}

}  // namespace sy
