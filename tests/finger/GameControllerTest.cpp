/*
 * Runs a GameController over a pool of tagged groups and checks what it spawns, when, and how the
 * score moves the level. The groups are built before the controller, one engine frame lets it
 * collect them, and begin() puts it into play. After that runFrame() drives the run: the first
 * call lays out the opening column, the next draws a group and sets m_wait, and later ones wait
 * until that group is born. The two static delay functions are checked against tables without an
 * engine.
 */
#include <set>

#include "FingerFixture.h"
#include "platform/render/animation/Animation.h"

namespace sy::test {
namespace {

struct ControllerTest : FingerTest {
    GameController* controller = nullptr;
    std::vector<SceneObject*> groups;

    // With fewer than ten kinds, the pool entries of the missing tags stay null.
    void build(std::vector<int> kinds = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}) {
        groups = makeGroups(8.5f, kinds);
        controller = &makeController();
        frames(1);  // Init runs before the first frame
    }
    // Both settings are needed: the state lets the run go on, and the flag makes the next
    // SpawnEnemy lay out the opening column, which clears it.
    void begin() {
        controller->SetGameState(GAMESTATE::PLAY);
        controller->SetGameJustStarted(true);
    }
    // One frame of a run as the player drives it.
    void runFrame(float dt = 1.0f / 60) {
        // The engine goes first so that the score grows by this frame's dt and not by the one
        // before.
        engine.frame(dt);
        controller->CalculateScore();
        controller->SpawnEnemy();
    }
    // Null entries count as zero, so this also works for a pool with missing tags.
    int activeGroups() const {
        int n = 0;
        for (auto& g : controller->EnemiesArray()) n += g && g->activeSelf();
        return n;
    }
};

TEST_F(ControllerTest, PoolHoldsTwoGroupsPerTagByKindAndSwitchesThemOff) {
    groups = makeGroups();
    groups[3]->add<Animation>();   // Group4, first copy
    groups[17]->add<Animation>();  // Group8, second copy
    controller = &makeController();
    frames(1);
    const auto& pool = controller->EnemiesArray();
    ASSERT_EQ(pool.size(), 20u);
    // Two entries share each tag, so only distinct pointers prove that one object was not filed
    // twice.
    std::set<SceneObject*> distinct;
    for (int i = 0; i < 20; ++i) {
        ASSERT_TRUE(pool[i]) << i;
        EXPECT_EQ(pool[i]->tag(), "Group" + std::to_string(i % 10 + 1)) << i;
        EXPECT_FALSE(pool[i]->activeSelf()) << i;
        distinct.insert(pool[i].get());
    }
    EXPECT_EQ(distinct.size(), 20u);
    // Built from index 19 down: the second Group8 comes before the first Group4.
    ASSERT_EQ(controller->m_enemiesAnim.size(), 2u);
    EXPECT_EQ(&controller->m_enemiesAnim[0]->object(), groups[17]);
    EXPECT_EQ(&controller->m_enemiesAnim[1]->object(), groups[3]);
    EXPECT_EQ(controller->GameState(), GAMESTATE::START);
    EXPECT_FLOAT_EQ(controller->SpeedRunDown(), 2);
}

TEST_F(ControllerTest, MissingTagsLogOnceAndTheirEntriesAreNeverDrawn) {
    build({1, 2, 3, 4});  // kinds 5 ... 10 missing
    // One error for each missing kind, though each leaves two entries empty.
    EXPECT_EQ(errors.size(), 6u);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(static_cast<bool>(controller->EnemiesArray()[i]), i % 10 < 4) << i;
    begin();
    // Far past every delay: groups only ever come from the entries that exist.
    std::set<SceneObject*> born;
    for (int i = 0; i < 60 * 120; ++i) {
        runFrame();
        if (SceneObject* g = controller->m_lastBornEnemy.get()) born.insert(g);
    }
    EXPECT_GE(born.size(), 4u);
    for (SceneObject* g : born) EXPECT_LE(g->tag(), "Group4");
}

TEST_F(ControllerTest, OpeningColumnStacksTheFirstThreeGroupsTenApart) {
    build();
    // Only the x may survive: the column replaces the height of -3 with 8.5 + 10 = 18.5.
    groups[1]->setPosition({1.5f, -3, 0});
    begin();
    runFrame();
    const auto& pool = controller->EnemiesArray();
    EXPECT_TRUE(pool[0]->activeSelf());
    EXPECT_TRUE(pool[1]->activeSelf());
    EXPECT_TRUE(pool[2]->activeSelf());
    EXPECT_FLOAT_EQ(pool[0]->position().y, 8.5f);
    EXPECT_FLOAT_EQ(pool[1]->position().y, 18.5f);
    EXPECT_FLOAT_EQ(pool[1]->position().x, 1.5f);  // keeps its own x
    EXPECT_FLOAT_EQ(pool[2]->position().y, 28.5f);
    EXPECT_EQ(controller->m_lastBornEnemy.get(), pool[2].get());
    EXPECT_EQ(activeGroups(), 3);
    EXPECT_FALSE(controller->gameJustStarted());
}

TEST_F(ControllerTest, FourthGroupComesAfterItsFirstSpawnDelayAtEveryLevel) {
    build();
    begin();
    runFrame();
    // The level 4 delays are loaded before the draw, so a wait that is still near 18 seconds
    // cannot come from that table.
    controller->SetTimeRespawnLvl4();
    runFrame();  // the draw
    ASSERT_TRUE(controller->m_wait);
    SceneObject* fourth = nullptr;
    float waited = 0;
    // The limit of 30 seconds ends the loop if no group ever comes.
    while (!fourth && waited < 30) {
        runFrame(0.1f);
        waited += 0.1f;
        // Entries 0 to 2 are the opening column and already on, so the search starts at 3.
        for (int i = 3; i < 20; ++i)
            if (controller->EnemiesArray()[i]->activeSelf()) fourth = controller->EnemiesArray()[i].get();
    }
    ASSERT_TRUE(fourth);
    // The delay is 17.6 or 18 seconds depending on the drawn index. Time moves in steps of 0.1, so
    // the bounds leave room for a step and for rounding.
    EXPECT_GE(waited, 17.5f);
    EXPECT_LE(waited, 18.15f);
}

TEST(FirstSpawnDelay, IsEighteenOrSeventeenPointSixAndEighteenForAnyOtherIndex) {
    // Indices 8, 9, 18 and 19 are both copies of kinds 9 and 10; 12 is the second copy of kind 3.
    // The loop also runs past both ends of the pool to reach the fallback of 18.
    const std::set<int> shorter{8, 9, 12, 18, 19};
    for (int i = -3; i < 25; ++i)
        EXPECT_FLOAT_EQ(GameController::firstSpawnDelay(i), shorter.count(i) ? 17.6f : 18.0f) << i;
}

TEST(DelaySlot, FollowsTheKindsOfTheNewAndTheLastBornGroup) {
    // Rows: new kind 1-3, 4-8, 9-10; columns: last-born 1,2 | 3 | 4,5,7 | 6 | 8 | 9 | 10.
    const int columnOf[11] = {0, 0, 0, 1, 2, 2, 3, 2, 4, 5, 6};
    // Each row has slots of its own: 0 to 3, 4 to 7 and 8 to 10. For example, kind 5 after kind 6
    // is row 1, column 3, which gives slot 4.
    const int table[3][7] = {{3, 1, 2, 0, 1, 0, 1}, {7, 5, 6, 4, 5, 4, 4}, {10, 9, 10, 8, 9, 8, 8}};
    for (int fresh = 1; fresh <= 10; ++fresh)
        for (int last = 1; last <= 10; ++last) {
            const int row = fresh <= 3 ? 0 : fresh <= 8 ? 1 : 2;
            EXPECT_EQ(GameController::delaySlot(fresh, last), table[row][columnOf[last]]) << fresh << " after " << last;
        }
}

TEST_F(ControllerTest, DelayOfANormalSpawnComesFromTheLevelTable) {
    build();
    begin();
    runFrame();
    SceneObject* third = controller->m_lastBornEnemy.get();
    // The fourth group has a special first delay of up to 18 seconds, so it is passed over within
    // 20 seconds and the group after it is measured.
    int guard = 0;
    while (controller->m_lastBornEnemy.get() == third && ++guard < 60 * 20) runFrame();
    SceneObject* last = controller->m_lastBornEnemy.get();
    ASSERT_NE(last, third);
    runFrame();  // the next draw
    ASSERT_TRUE(controller->m_wait);
    // The frame of the draw already counts as the first one waited.
    int waitedFrames = 1;
    while (controller->m_lastBornEnemy.get() == last && waitedFrames < 60 * 12) {
        runFrame();
        ++waitedFrames;
    }
    SceneObject* next = controller->m_lastBornEnemy.get();
    ASSERT_NE(next, last);
    int lastIndex = -1, nextIndex = -1;
    // The slot depends on kinds, and kinds come from pool indices, so both objects are looked up
    // in the pool first.
    for (int i = 0; i < 20; ++i) {
        if (controller->EnemiesArray()[i].get() == last) lastIndex = i;
        if (controller->EnemiesArray()[i].get() == next) nextIndex = i;
    }
    const int slot = GameController::delaySlot(GameController::kindOf(nextIndex), GameController::kindOf(lastIndex));
    // A group can only appear on a whole frame, hence the tolerance of one and a half frames.
    EXPECT_NEAR(waitedFrames / 60.0f, controller->m_timeRespawn[slot], 1.5f / 60);
}

struct LevelCase {
    float before;  // distance before the frame
    float dt;      // the frame adds 10 x dt
    int level;
    float speed;
};

TEST_F(ControllerTest, LevelsChangeOnlyWhenTheScoreHitsTheirMarkExactly) {
    const LevelCase cases[] = {
        {499.4f, 0.011f, 2, 2.5f},   // 499.51 rounds to 500
        {999.4f, 0.011f, 3, 3.0f},
        {1499.4f, 0.011f, 4, 3.5f},
        {498.0f, 0.4f, 1, 2.0f},     // 498 to 502: past 500 without equalling it
        {1495.0f, 0.9f, 1, 2.0f},    // 1495 to 1504
    };
    for (const LevelCase& c : cases) {
        SCOPED_TRACE(c.before);
        // A fresh controller for each case starts again at level 1 and speed 2, so no level
        // carries over.
        engine.unloadAll();
        build();
        begin();
        runFrame();
        // Set after the opening frame, because that frame adds distance of its own.
        controller->SetMovedDistance(c.before);
        runFrame(c.dt);
        EXPECT_EQ(controller->Level(), c.level);
        EXPECT_FLOAT_EQ(controller->SpeedRunDown(), c.speed);
        // Later frames at the same score enter nothing new.
        runFrame(0.0001f);
        EXPECT_EQ(controller->Level(), c.level);
    }
}

TEST_F(ControllerTest, AFullPoolWaitsForTheNextFrameInsteadOfDrawingForEver) {
    build();
    begin();
    runFrame();
    for (auto& g : controller->EnemiesArray()) g->setActive(true);
    runFrame();
    EXPECT_FALSE(controller->m_wait);
    // One free entry is enough: the next draw has to end on index 7.
    controller->EnemiesArray()[7]->setActive(false);
    runFrame();
    EXPECT_TRUE(controller->m_wait);
}

TEST_F(ControllerTest, DeathWhileASpawnIsPendingLeavesThatGroupOff) {
    build();
    begin();
    runFrame();
    // The first frame only lays out the column; this second one makes the draw that is pending at
    // death.
    runFrame();
    ASSERT_TRUE(controller->m_wait);
    controller->SetGameState(GAMESTATE::OVER);
    // Twenty seconds outlast either first delay, so a wait that survived the death would have
    // switched a fourth group on by now.
    frames(60 * 20);
    EXPECT_EQ(activeGroups(), 3);
    EXPECT_TRUE(controller->m_wait);
}

TEST_F(ControllerTest, ScoreCountsTenPerSecondAndTheEffectShowsAtEveryHundred) {
    build();
    SceneObject& fx = engine.createObject("Effect");
    fx.setActive(false);
    controller->effect.reset(&fx);
    begin();
    runFrame();
    for (int i = 0; i < 5 * 60; ++i) runFrame();
    EXPECT_NEAR(controller->m_movedDistance, 50.1f, 0.2f);
    // One frame adds about 0.17, giving 99.77, which rounds to 100.
    controller->SetMovedDistance(99.6f);
    runFrame();
    EXPECT_EQ(controller->Score(), 100);
    EXPECT_TRUE(fx.activeSelf());
    // 160 frames are about 2.67 seconds, just past the 2.5, and the score only reaches about 126,
    // so no second hundred shows the effect again.
    for (int i = 0; i < 160; ++i) runFrame();
    EXPECT_FALSE(fx.activeSelf());  // 2.5 s after the first frame at 100
}

}  // namespace
}  // namespace sy::test
