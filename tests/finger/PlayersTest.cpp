/*
 * Plays short runs from start to end with the finger placed at world points, and checks how the
 * player, the event script, the UI manager and the controller pass a run along. StartGame() arms
 * the run; the next frame begins it, unless UI lies under the finger, in which case CheckHold()
 * does. A run ends through an enemy under the finger, a call to Die(), or the last kill() of the
 * ragdolls, and its score is then paid into the stored coins. The finger is placed and a frame run
 * before the start, so the player already knows where it is.
 */
#include "FingerFixture.h"
#include "finger/EventScript.h"
#include "finger/PlayerControl.h"
#include "finger/PlayerFall.h"
#include "finger/UIManager.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/animation/Animation.h"
#include "platform/services/AppServices.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"

namespace sy::test {
namespace {

// A run built in code: camera, pool, controller, UI manager with its labels, event script.
struct RunTest : FingerTest {
    // These point into the run built last. buildRun() sets them all again, so values kept from
    // before an unloadAll() must not be used.
    GameController* controller = nullptr;
    UIManager* ui = nullptr;
    EventScript* events = nullptr;
    SceneObject* mouth = nullptr;
    UiText* coins = nullptr;
    UiText* best = nullptr;

    void SetUp() override {
        FingerTest::SetUp();
        // fingerAt() relies on this size together with the camera's half height of 8: 1280 pixels
        // over 16 units make 80 pixels per unit, with the centre at 360, 640.
        appServices().setScreenSize(720, 1280);
        buildRun();
    }
    // Kept apart from SetUp so that a test can unload everything, change the store and build a
    // second run.
    void buildRun() {
        input().reset();
        SceneObject& cam = engine.createObject("Main Camera");
        cam.setTag("MainCamera");
        cam.setPosition({0, 0, -10});
        cam.add<Camera>().orthographicSize = 8;
        makeGroups();
        controller = &makeController();
        SceneObject& uiObject = engine.createObject("UI");
        SceneObject& face = engine.createObject("Face", &uiObject);
        mouth = &engine.createObject("Mouth", &face);
        coins = &engine.createObject("Coins", &uiObject).add<UiText>();
        best = &engine.createObject("Best", &uiObject).add<UiText>();
        UiText& score = engine.createObject("Score", &uiObject).add<UiText>();
        ui = &uiObject.add<UIManager>();
        // The references are filled in by hand before any frame runs, so the manager's first frame
        // finds its face, mouth and labels.
        ui->faceAnim.reset(&face.add<Animation>());
        ui->mouth.reset(mouth);
        ui->currentScoreText.reset(coins);
        ui->bestScoreText.reset(best);
        ui->scoreInGameText.reset(&score);
        events = &engine.createObject("Events").add<EventScript>();
    }
    void TearDown() override {
        // The screen size and the input are shared beyond this engine, so both are put back for
        // the tests that follow.
        appServices().setScreenSize(1280, 720);
        input().reset();
        FingerTest::TearDown();
    }
    // The finger at a world point (the camera shows 9 x 16 units on 720 x 1280 pixels).
    void fingerAt(Vec2 world) { input().pointerMove({360 + world.x * 80, 640 + world.y * 80}); }
    // With this image under the finger a run does not begin by itself in the first armed frame.
    SceneObject& fullScreenUi() {
        SceneObject& canvas = engine.createObject("Canvas");
        canvas.add<Canvas>();
        engine.createObject("Panel", &canvas).add<UiImage>();
        return canvas;
    }
    PlayerControl& player() {
        SceneObject& o = engine.createObject("Player");
        return o.add<PlayerControl>();
    }
};

TEST_F(RunTest, WithTheFingerOnTheUiTheFirstArmedFrameWaitsForTheHoldCheck) {
    PlayerControl& p = player();
    fullScreenUi();
    // World point 1, -4 is pixel 440, 320.
    fingerAt({1, -4});
    frames(1);
    events->StartGame();
    frames(1);
    EXPECT_TRUE(p.FingerOnScreen());
    EXPECT_EQ(controller->GameState(), GAMESTATE::START);
    EXPECT_FALSE(mouth->activeSelf());
    // The run was armed but still in START; this call is what moves it to PLAY.
    events->CheckHold();
    EXPECT_EQ(controller->GameState(), GAMESTATE::PLAY);
    frames(1);  // the opening column
    SceneObject* third = controller->EnemiesArray()[2].get();
    EXPECT_FLOAT_EQ(third->position().y, 28.5f);
    // A second opening would put this group back at 28.5, so a height that stays at 5 proves the
    // column was laid out only once.
    third->setPosition({0, 5, 0});  // as if it had scrolled
    frames(30);
    // The hold check keeps calling; a begun run does not begin again.
    events->CheckHold();
    frames(1);
    EXPECT_FALSE(controller->gameJustStarted());
    EXPECT_FLOAT_EQ(third->position().y, 5);
    EXPECT_NEAR(p.object().position().x, 1, 1e-3f);
}

TEST_F(RunTest, WithNothingUnderTheFingerTheRunBeginsInTheFirstArmedFrame) {
    PlayerControl& p = player();
    fingerAt({-2, -5});
    frames(1);
    events->StartGame();
    frames(1);
    EXPECT_EQ(controller->GameState(), GAMESTATE::PLAY);
    EXPECT_TRUE(controller->EnemiesArray()[0]->activeSelf());
    EXPECT_TRUE(controller->EnemiesArray()[2]->activeSelf());
    EXPECT_NEAR(p.object().position().x, -2, 1e-3f);
    EXPECT_NEAR(p.object().position().y, -5, 1e-3f);
    // The frame that begins the run already scores.
    EXPECT_GT(controller->m_movedDistance, 0);
}

TEST_F(RunTest, AnEnemyUnderTheFingerEndsTheRunThoughThePlayersOwnColliderIsOnTop) {
    PlayerControl& p = player();
    // The player follows the finger, so its own box lies under the finger too, and the search has
    // to look past it to find the enemy.
    p.object().add<BoxCollider>().setSize({1, 1});
    SceneObject& wall = engine.createObject("Wall");
    wall.setPosition({0, 2, 0});
    // The wall spans x -1.5 to 1.5 and y 1.5 to 2.5, so the finger at 0, 2 is on it; without the
    // Enemy tag it must not end the run.
    wall.add<BoxCollider>().setSize({3, 1});
    SceneObject& enemy = engine.createObject("Enemy");
    enemy.setTag("Enemy");
    enemy.setPosition({3, -3, 0});
    enemy.add<BoxCollider>().setSize({1, 1});
    fingerAt({0, 2});  // on a wall that is no enemy
    frames(1);
    events->StartGame();
    frames(3);
    EXPECT_EQ(controller->GameState(), GAMESTATE::PLAY);
    fingerAt({3, -3});
    frames(1);
    EXPECT_EQ(controller->GameState(), GAMESTATE::OVER);
    EXPECT_FALSE(p.FingerOnScreen());
    // After death nothing moves, scores or spawns.
    const float distance = controller->m_movedDistance;
    const Vec3 group = controller->EnemiesArray()[0]->position();
    fingerAt({-3, 0});
    frames(30);
    // Compared exactly, since not even a small step may be added after death.
    EXPECT_EQ(controller->m_movedDistance, distance);
    EXPECT_EQ(controller->EnemiesArray()[0]->position(), group);
    // The player stays where it died although the finger has moved on to -3.
    EXPECT_NEAR(p.object().position().x, 3, 1e-3f);
}

// One finished run: the best score stored before it, the distance reached, and the labels and
// coins expected afterwards.
struct ScoreCase {
    float storedBest;
    float distance;
    const char* last;
    const char* bestLabel;
    int coins;
};

TEST_F(RunTest, TheEndOfARunStoresFloatScoresOnceAndPaysTheScoreIntoTheCoins) {
    const ScoreCase cases[] = {
        {0, 36.6f, "37$", "Best Score: 37", 37},
        {120, 36.6f, "37$", "Best Score: 120", 37},  // a lower score keeps the best
        {0, 42.5f, "42$", "Best Score: 42", 42},     // halves to even
    };
    for (const ScoreCase& c : cases) {
        SCOPED_TRACE(c.last);
        // The order matters: the old run goes first, then the store is filled, and only then is
        // the new run built, so that its labels start from these values.
        engine.unloadAll();
        store.setInt("Coins", 0);
        store.setFloat("bestScore", c.storedBest);
        // A value that none of the runs reaches.
        store.setFloat("lastScore", 5);
        buildRun();
        PlayerControl& p = player();
        fingerAt({0, -6});
        frames(1);
        // The texts before the run are written for a stored best of 0, so the case with 120 skips
        // them.
        if (c.storedBest == 0) {
            EXPECT_EQ(coins->text, "0$");
            EXPECT_EQ(best->text, "Best: 0");
        }
        events->StartGame();
        frames(2);
        // Set right before the end with no frame between, as a frame would add distance and could
        // change the rounding of 42.5.
        controller->SetMovedDistance(c.distance);
        p.Die();
        p.Die();  // a second end pays nothing more
        EXPECT_EQ(store.getInt("Coins"), c.coins);
        ASSERT_TRUE(store.hasKey("lastScore"));
        // Just Coins, bestScore and lastScore: the end of a run adds no further key.
        EXPECT_EQ(store.entries().size(), 3u);
        for (const SettingEntry& e : store.entries())
            if (e.key != "Coins") {
                // The scores are whole numbers by now but must still be stored as floats.
                EXPECT_EQ(e.type(), SettingType::Float) << e.key;
            }
        EXPECT_EQ(coins->text, c.last);
        EXPECT_EQ(best->text, c.bestLabel);
    }
}

TEST_F(RunTest, BackTurnsTheScreenToLandscapeAndOpensTheMenu) {
    // Starts upright so that the turn to landscape shows.
    appServices().setOrientation(ScreenOrientation::Portrait);
    events->Back();
    EXPECT_EQ(appServices().orientation(), ScreenOrientation::LandscapeLeft);
    ASSERT_FALSE(engine.loadHistory().empty());
    EXPECT_EQ(engine.loadHistory().back()->buildIndex, 0);
}

struct FallTest : RunTest {
    std::vector<PlayerFall*> falls;
    // Call before StartGame(), after which TotalRegdoll is expected to equal the number hung.
    void hang(int n) {
        for (int i = 0; i < n; ++i) falls.push_back(&engine.createObject("Ragdoll" + std::to_string(i)).add<PlayerFall>());
    }
};

TEST_F(FallTest, TheRunEndsAtTheLastWornChestOnceAndTheFingerNeverMovesTheRagdolls) {
    hang(3);
    events->kill();  // worn before the start: ignored
    fingerAt({2, 2});
    frames(1);
    events->StartGame();
    EXPECT_EQ(events->TotalRegdoll, 3);
    // StartGame() has only armed the run; the state turns to PLAY in the next frame, so this kill
    // must leave the count at 3.
    events->kill();  // still before the run begins
    frames(1);
    EXPECT_EQ(controller->GameState(), GAMESTATE::PLAY);
    EXPECT_EQ(events->TotalRegdoll, 3);
    // An enemy under the finger does not end a falling run.
    SceneObject& enemy = engine.createObject("Enemy");
    enemy.setTag("Enemy");
    enemy.setPosition({2, 2, 0});
    enemy.add<BoxCollider>().setSize({2, 2});
    frames(5);
    EXPECT_EQ(controller->GameState(), GAMESTATE::PLAY);
    // The finger is at x 2, so an x still at 0 shows that it does not drag them.
    for (PlayerFall* f : falls) EXPECT_FLOAT_EQ(f->object().position().x, 0);
    // Two of three are worn here, and the run has to go on until the third.
    events->kill();
    events->kill();
    EXPECT_EQ(controller->GameState(), GAMESTATE::PLAY);
    // Set before the last kill, because that call ends the run and pays this distance out as 20
    // coins.
    controller->SetMovedDistance(20);
    events->kill();
    EXPECT_EQ(controller->GameState(), GAMESTATE::OVER);
    // Further kills neither take the count below 0 nor pay the coins again.
    events->kill();
    events->kill();
    EXPECT_EQ(events->TotalRegdoll, 0);
    EXPECT_EQ(store.getInt("Coins"), 20);
}

}  // namespace
}  // namespace sy::test
