// The level controller and the HUD on real levels: the budget read by build position, the first
// selection, the win and loss rules with their delays, the panels, the stored keys and the scene
// flow; and the faults the controller and HUD guard against.
#include <gtest/gtest.h>

#include "LevelsFixture.h"
#include "levels/GameManager.h"
#include "levels/MyScriptableObjectClass.h"
#include "levels/actors/EnemyScript.h"
#include "levels/flow/InGameUI.h"
#include "levels/flow/SoundControl.h"
#include "platform/core/DataTable.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiText.h"
#include "shell/StoredKeys.h"
#include "shell/menu/LevelButtons.h"

using namespace sy;

namespace {

// gm() and hud() search the scene on every call, because a scene load replaces both objects. They
// dereference the result directly, so a level must be open before they are used.
struct Flow : test::LevelsTest {
    GameManager& gm() { return *engine.findFirst<GameManager>(); }
    InGameUI& hud() { return *engine.findFirst<InGameUI>(); }
    // A missing panel reads the same as a hidden one, so a check that a panel is not shown also
    // passes when there is no HUD at all.
    bool shown(const std::string& panel) {
        SceneObject* p = find("HUD(Clone)/" + panel);
        return p && p->activeSelf();
    }
    std::string label(const std::string& path) {
        SceneObject* o = find("HUD(Clone)/" + path);
        UiText* text = o ? o->get<UiText>() : nullptr;
        return text ? text->text : "";
    }
    // Only marks the enemy; the controller's count changes when the next frame runs. The index is
    // a place in the current list of enemies, and at() throws if it is out of range.
    void kill(int index) {
        auto enemies = engine.findAll<EnemyScript>();
        enemies.at(size_t(index))->IsDead = true;
        enemies.at(size_t(index))->forCount = true;
    }
    // A table whose row for `buildIndex` is the given budget, the rows before it empty.
    static TableRef<MyScriptableObjectClass> table(int buildIndex, int knives, int balloons, int bombs) {
        auto record = std::make_shared<MyScriptableObjectClass>();
        // The row index is the build position: for position 5 the list gets six rows, 0 to 5, and
        // the budget goes in the last.
        record->Levels.resize(size_t(buildIndex + 1));
        record->Levels.back() = {knives, balloons, bombs, "test"};
        return {"test", std::make_shared<DataTable>("MyScriptableObjectClass", typeid(MyScriptableObjectClass), record)};
    }
    // A bare level scene at `buildIndex` with `enemies` enemies and a controller set up in code.
    GameManager& bareLevel(int buildIndex, TableRef<MyScriptableObjectClass> levelData, int enemies,
                           bool withHud = true) {
        engine.replaceScene(std::make_unique<Scene>("Level" + std::to_string(buildIndex), buildIndex));
        for (int i = 0; i < enemies; ++i) createObject("Enemy" + std::to_string(i)).add<EnemyScript>();
        SceneObject& o = createObject("GameManager");
        // The controller stays switched off while its fields are filled, so that it wakes with its
        // table and templates in place. Switching it on runs its setup at once, which lets some
        // tests check counts and logged errors without running a frame.
        o.setActive(false);
        GameManager& g = o.add<GameManager>();
        g.levelData = std::move(levelData);
        if (withHud) g.InGameUiPrefab.reset(assets.templateRoot("levels/HUD"));
        g.SoundControllerPrefab.reset(assets.templateRoot("levels/Sounds"));
        o.setActive(true);
        return g;
    }
};

TEST_F(Flow, BudgetComesFromTheTableRowOfTheBuildPositionAndTheFirstWeaponIsSelected) {
    struct Case {
        int knives, balloons, bombs;
        bool knife, balloon, bomb;
    };
    // The cases pin the order of choice: knives first, then bombs, then balloons. With 0/2/1 the
    // bomb is picked although there are more balloons, and with 0/0/0 nothing is selected.
    for (const Case c : {Case{3, 0, 0, true, false, false}, Case{0, 2, 1, false, false, true},
                         Case{0, 2, 0, false, true, false}, Case{0, 0, 0, false, false, false}}) {
        SCOPED_TRACE(testing::Message() << c.knives << "/" << c.balloons << "/" << c.bombs);
        GameManager& g = bareLevel(5, table(5, c.knives, c.balloons, c.bombs), 1);
        frames(1);
        EXPECT_EQ(g.KnifeOfLevel, c.knives);
        EXPECT_EQ(g.BaloonOfLevel, c.balloons);
        EXPECT_EQ(g.BombOfLevel, c.bombs);
        EXPECT_EQ(g.IsKnife, c.knife);
        EXPECT_EQ(g.IsBaloon, c.balloon);
        EXPECT_EQ(g.IsBomb, c.bomb);
        EXPECT_EQ(g.BadPeopleInScene, 1);
    }
}

TEST_F(Flow, StartingALevelPaysNothingAndKeepsTheLevelKey) {
    open("Level2");
    frames(30);
    EXPECT_FALSE(shown("Won"));
    EXPECT_FALSE(shown("Lost"));
    EXPECT_EQ(store.getInt(keys::Coins), 0);
    // The key named after a level is written when it is won, so merely opening the level must not
    // create it.
    EXPECT_FALSE(store.hasKey("Level2"));
    EXPECT_EQ(gm().BadPeopleInScene, 1);
    EXPECT_EQ(engine.findAll<InGameUI>().size(), 1u);
    EXPECT_EQ(engine.findAll<SoundControl>().size(), 1u);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(Flow, TheLastKillWinsOneSecondLaterAndPays150) {
    open("Level1");
    frames(5);
    kill(0);
    frames(1);
    EXPECT_EQ(gm().BadPeopleInScene, 0);
    // The frame above has seen the last enemy go, so this stops just short of the one-second delay
    // and the next 0.2 s passes it.
    run(0.9);
    EXPECT_FALSE(shown("Won"));
    run(0.2);
    EXPECT_TRUE(shown("Won"));
    EXPECT_TRUE(gm().gamewin);
    EXPECT_EQ(store.getInt("Level1"), 1);
    EXPECT_EQ(store.getInt(keys::Coins), 150);
    EXPECT_EQ(label("Won/Card/Next/Label"), "NEXT");  // a level follows
    // The enemy count stays at zero all this time, so the win condition still holds on every frame
    // and must not pay again.
    run(3);
    EXPECT_EQ(store.getInt(keys::Coins), 150);  // paid once
}

TEST_F(Flow, OutOfWeaponsLosesTwoSecondsLaterAndAPauseHoldsTheStepBack) {
    open("Level1");
    frames(5);
    // The enemy is still alive and no knife is left, which starts the two-second wait for the
    // loss.
    gm().KnifeOfLevel = 0;
    run(1);
    hud().PauseButton();
    frames(300);  // game time stands still: nothing is decided while paused
    EXPECT_FALSE(shown("Lost"));
    hud().Resume();
    // About 1.9 s of game time have now passed, 1 before the pause and 0.9 after it; the next 0.3
    // s goes past two. Had the 300 paused frames counted, the loss would have shown long before.
    run(0.9);
    EXPECT_FALSE(shown("Lost"));
    run(0.3);
    EXPECT_TRUE(shown("Lost"));
    EXPECT_TRUE(gm().GameOver);
    EXPECT_EQ(store.getInt(keys::Fail), 1);
}

TEST_F(Flow, AKillAfterTheLossShowsTheWinPanelInPlaceOfTheLossPanel) {
    open("Level1");
    frames(5);
    gm().KnifeOfLevel = 0;
    run(2.5);
    ASSERT_TRUE(shown("Lost"));
    // The loss is not final: the controller goes on counting enemies after it, so a late kill can
    // still win.
    kill(0);
    run(2.5);
    EXPECT_TRUE(shown("Won"));
    EXPECT_FALSE(shown("Lost"));
}

TEST_F(Flow, EnemyCountNeverReadsBelowZero) {
    open("Level3");
    frames(5);
    kill(0);
    kill(0);  // marked twice in one frame: counted once
    frames(1);
    // The level has two enemies. Both marks fell on the same one, so the count drops from 2 to 1
    // and not to 0.
    EXPECT_EQ(gm().BadPeopleInScene, 1);
    // A negative count is forced in by hand; the next frame has to bring it back to zero.
    gm().BadPeopleInScene = -3;
    frames(1);
    EXPECT_EQ(gm().BadPeopleInScene, 0);
}

TEST_F(Flow, NextGoesToTheFollowingLevelOnceAndFromTheLastLevelToTheMenu) {
    open("Level1");
    frames(2);
    hud().NextLevel();
    hud().NextLevel();  // a second press before the load is ignored
    // The first press has already claimed the scene change. If this one were obeyed, the menu
    // would open instead of Level2.
    hud().HomeButton();
    EXPECT_EQ(store.getInt(keys::Next), 1);
    frames(3);
    EXPECT_EQ(engine.activeScene().name(), "Level2");

    const auto levels = LevelButtons::levelScenes();
    ASSERT_FALSE(levels.empty());
    // The last level is taken from the level list rather than named here, so the check still holds
    // when levels are added.
    EXPECT_EQ(InGameUI::nextSceneAfter(builds.indexOf(levels.back())), "MainMenu");
    EXPECT_EQ(InGameUI::nextSceneAfter(builds.indexOf("Level1")), "Level2");
}

// The game's last level, won through its own win panel: the next button has no level to go to and
// must land on the menu rather than on whatever scene follows in the build list, and says so.
TEST_F(Flow, WinningTheLastLevelAndPressingNextOpensTheMenu) {
    const auto levels = LevelButtons::levelScenes();
    ASSERT_FALSE(levels.empty());
    open(levels.back());
    frames(5);
    const size_t enemies = engine.findAll<EnemyScript>().size();
    ASSERT_GT(enemies, 0u);
    // No frame runs inside the loop, so the list keeps its order and each index marks a different
    // enemy.
    for (size_t i = 0; i < enemies; ++i) kill(int(i));
    run(1.5);
    ASSERT_TRUE(shown("Won"));
    EXPECT_EQ(store.getInt(levels.back()), 1);
    EXPECT_EQ(label("Won/Card/Title"), InGameUI::kLastLevelTitle);
    EXPECT_EQ(label("Won/Card/Next/Label"), InGameUI::kLastLevelNext);
    // Through the panel's own button, as the player presses it.
    SceneObject* next = find("HUD(Clone)/Won/Card/Next");
    ASSERT_NE(next, nullptr);
    next->get<Button>()->click();
    frames(5);
    EXPECT_EQ(engine.activeScene().name(), "MainMenu");
    // Arriving at the menu is not enough: the load itself must have finished without an error.
    EXPECT_EQ(engine.loadHistory().back()->state, LoadState::Loaded);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(Flow, ALevelOutsideTheTableStillCountsItsEnemiesAndDoesNotWin) {
    // The table has rows 0 to 3 only, so position 7 lies past its end. Setup must report that and
    // still go on to count the two enemies.
    GameManager& g = bareLevel(7, table(3, 1, 0, 0), 2);
    EXPECT_TRUE(loggedError("no entry for build position 7"));
    EXPECT_EQ(g.BadPeopleInScene, 2);
    // This is longer than the one-second win delay. If the missing row had left the count at zero,
    // the level would have been won and 150 coins paid by now.
    run(1.5);
    EXPECT_FALSE(g.gamewin);
    EXPECT_EQ(store.getInt(keys::Coins), 0);
}

TEST_F(Flow, MissingTableOrHudIsLoggedAsAnError) {
    // Both parts are left out in one setup, so the first error must not keep the second from being
    // reported.
    bareLevel(2, {}, 1, false);
    EXPECT_TRUE(loggedError("no level table"));
    EXPECT_TRUE(loggedError("no HUD template"));
}

TEST_F(Flow, SwitchingTheControllerOffAndOnKeepsTheAttempt) {
    open("Level1");
    frames(3);
    GameManager& g = gm();
    // If waking again repeated the whole setup, this value would be overwritten from the table and
    // a second HUD would appear.
    g.KnifeOfLevel = 1;
    g.object().setActive(false);
    g.object().setActive(true);
    frames(1);
    EXPECT_EQ(g.KnifeOfLevel, 1);
    EXPECT_EQ(engine.findAll<InGameUI>().size(), 1u);
}

TEST_F(Flow, AlliesAreSwitchedOffAndNeverCounted) {
    engine.replaceScene(std::make_unique<Scene>("Level1", 1));
    createObject("Enemy").add<EnemyScript>();
    // It carries the same script as the real enemy and differs only in its name, so the name is
    // what marks it as an ally.
    createObject("AllieEnemy").add<EnemyScript>();
    SceneObject& sleeping = createObject("AllieAsleep");
    sleeping.setActive(false);
    SceneObject& off = createObject("EnemyOff");
    off.add<EnemyScript>();
    off.setActive(false);
    SceneObject& o = createObject("GameManager");
    o.setActive(false);
    GameManager& g = o.add<GameManager>();
    g.levelData = table(1, 1, 0, 0);
    g.InGameUiPrefab.reset(assets.templateRoot("levels/HUD"));
    o.setActive(true);
    // Of the three objects with EnemyScript only "Enemy" counts: the ally has been switched off,
    // and "EnemyOff" was inactive from the start.
    EXPECT_EQ(g.BadPeopleInScene, 1);
    EXPECT_FALSE(find("AllieEnemy")->activeSelf());
    EXPECT_FALSE(sleeping.activeSelf());
}

}  // namespace
