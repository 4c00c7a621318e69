/*
 * Checks the ragdoll shop, first on a small panel built in code and then in whole loaded scenes. A
 * purchase goes through Next, which takes 100 from the stored "Coins", hangs a ragdoll under the
 * object tagged "Player" and refreshes both labels; a refused purchase must leave the coins alone.
 * Coins have to be stored before the shop is built or its scene loaded, because the shop shows
 * them from its first frame. The last test reloads a scene twice to see that the controller and UI
 * are replaced properly.
 */
#include "FingerFixture.h"
#include "finger/DeathLevel.h"
#include "finger/EventScript.h"
#include "finger/PlayerControl.h"
#include "finger/UIManager.h"
#include "platform/services/ads/Advertising.h"
#include "platform/ui/UiText.h"

namespace sy::test {
namespace {

// The engine owns the objects these pointers refer to, so engine.unloadAll leaves them stale and a
// new build has to set them again.
struct ShopTest : FingerTest {
    DeathLevel* shop = nullptr;
    SceneObject* hanger = nullptr;
    SceneObject* lowCoins = nullptr;
    UiText* count = nullptr;
    UiText* coinText = nullptr;
    GameController* controller = nullptr;

    // Everything the shop refers to is assigned before the single frame at the end, so its first
    // update already finds a complete panel.
    void build(int coins, bool withHanger = true, int spawnSlots = 12) {
        store.setInt("Coins", coins);
        makeGroups();
        controller = &makeController();
        if (withHanger) {
            hanger = &engine.createObject("Hanger");
            hanger->setTag("Player");
            hanger->setPosition({0, 2, 0});
        }
        SceneObject& ragdoll = engine.createObject("RagdollTemplate");
        ragdoll.setActive(false);
        lowCoins = &engine.createObject("LowCoins");
        lowCoins->setActive(false);
        SceneObject& panel = engine.createObject("Shop");
        count = &engine.createObject("Count", &panel).add<UiText>();
        coinText = &engine.createObject("Coins", &panel).add<UiText>();
        shop = &panel.add<DeathLevel>();
        shop->RegdollDeath.reset(&ragdoll);
        shop->LowCoinPannel.reset(lowCoins);
        shop->TottalRagdoll.reset(count);
        shop->CoinText.reset(coinText);
        // Offsets run 0, 0.5, 1 and so on. The first purchase takes index 1, not 0, so twelve
        // slots serve eleven purchases and two slots serve one.
        for (int i = 0; i < spawnSlots; ++i) shop->XSpawnPostion.push_back(0.5f * static_cast<float>(i));
        frames(1);
    }
    size_t hanging() const { return hanger ? hanger->childCount() : 0; }
};

TEST_F(ShopTest, ABuyTakesAHundredCoinsAndHangsARagdollUpsideDown) {
    build(150);
    // The label reads one more than the number bought: "x 1" before any purchase, "x 2" after the
    // first.
    EXPECT_EQ(count->text, "x 1");
    EXPECT_EQ(coinText->text, "150$");
    shop->Next();
    EXPECT_EQ(store.getInt("Coins"), 50);
    EXPECT_EQ(coinText->text, "50$");
    EXPECT_EQ(count->text, "x 2");
    ASSERT_EQ(hanging(), 1u);
    const SceneObject& bought = *hanger->child(0);
    EXPECT_FLOAT_EQ(bought.localPosition().x, 0.5f);
    EXPECT_FLOAT_EQ(bought.localPosition().y, -2.5f);
    EXPECT_FLOAT_EQ(bought.localEulerAngles().z, 180);
    shop->Next();  // 50 coins: the low-coin panel, nothing else
    EXPECT_TRUE(lowCoins->activeSelf());
    EXPECT_EQ(store.getInt("Coins"), 50);
    EXPECT_EQ(hanging(), 1u);
}

TEST_F(ShopTest, AtMostElevenAreBoughtAndABuyThatCannotHangTakesNoCoins) {
    build(5000);
    // Eleven of the fifteen clicks succeed and cost 1100. The 3900 coins left would pay for more,
    // so it is not money that stops the other four.
    for (int i = 0; i < 15; ++i) shop->Next();
    EXPECT_EQ(hanging(), 11u);
    EXPECT_EQ(store.getInt("Coins"), 5000 - 1100);
    EXPECT_EQ(count->text, "x 12");

    engine.unloadAll();
    // With nothing tagged "Player" there is nowhere to hang a ragdoll, and the price must not be
    // taken before that is known.
    build(500, /*withHanger=*/false);
    shop->Next();
    EXPECT_EQ(store.getInt("Coins"), 500);
    engine.unloadAll();
    build(500, true, /*spawnSlots=*/2);  // offsets for one purchase only
    shop->Next();
    // The second purchase would need index 2 of a two-entry list, so it is refused and only the
    // first 100 is gone.
    shop->Next();
    EXPECT_EQ(store.getInt("Coins"), 400);
    EXPECT_EQ(hanging(), 1u);
}

TEST_F(ShopTest, TheShopHidesOnceTheRunHasBegun) {
    build(500);
    controller->SetGameState(GAMESTATE::PLAY);
    // No frame has run since the state changed, so the panel is still showing. Next has to look at
    // the run state itself instead of relying on the panel being hidden.
    shop->Next();  // a click in the frame the run began
    EXPECT_EQ(store.getInt("Coins"), 500);
    frames(1);
    EXPECT_FALSE(shop->object().activeSelf());
}

TEST_F(ShopTest, ARewardedVideoPaysTwoHundredAsItStarts) {
    build(30);
    // 30 coins are below the price of 100, so this click opens the low-coin panel that the reward
    // later closes.
    shop->Next();
    ASSERT_TRUE(lowCoins->activeSelf());
    Advertising& ads = advertising();
    ads.setProvider(makeSimulatedAdProvider({0, 0, 0, 5}));
    ads.initialize();
    engine.addSystem(ads);
    frames(2);
    ASSERT_TRUE(ads.isRewardedVideoReady());
    shop->RewardedVideo();
    // The 200 is paid inside the call, 30 + 200 = 230, with no frame run and the video still open.
    EXPECT_EQ(store.getInt("Coins"), 230);
    EXPECT_EQ(shop->Coin, 230);
    EXPECT_EQ(coinText->text, "230$");
    EXPECT_FALSE(lowCoins->activeSelf());
    ads.closeFullScreen();  // closed early: nothing more, nothing taken back
    engine.unloadAll();     // the shop is gone when the callback comes
    frames(2);
    EXPECT_EQ(store.getInt("Coins"), 230);
    // The advertising object is shared and outlives this test, so it is detached from the engine
    // and given a default provider again for the tests that follow.
    engine.removeSystem(ads);
    ads.setProvider(makeSimulatedAdProvider());
}

TEST_F(FingerTest, ABoughtRagdollHangsUnderTheHangerAndCounts) {
    store.setInt("Coins", 250);
    ASSERT_TRUE(engine.loadSceneNow("Crush Mod")) << engine.loadHistory().back()->error;
    frames(2);
    DeathLevel* shop = engine.findFirst<DeathLevel>();
    ASSERT_TRUE(shop);
    shop->Next();
    shop->Next();
    EXPECT_EQ(store.getInt("Coins"), 50);
    frames(120);  // two seconds of swinging
    SceneObject* hanger = engine.findWithTag("Player");
    ASSERT_TRUE(hanger);
    int hanging = 0;
    // One body has many parts, so only the part named "CharChest" is counted, which gives one per
    // ragdoll.
    for (SceneObject* chest : engine.findAllWithTag("Untagged"))
        if (chest->name() == "CharChest") {
            ++hanging;
            // Still held by the ankles: head down, within a body's length below the hanger.
            EXPECT_LT(chest->position().y, hanger->position().y) << chest->path();
            EXPECT_GT(chest->position().y, hanger->position().y - 6) << chest->path();
        }
    // Two were bought for 200 of the 250 coins; the third is the one the scene starts with.
    EXPECT_EQ(hanging, 3);
    engine.findFirst<EventScript>()->StartGame();
    EXPECT_EQ(engine.findFirst<EventScript>()->TotalRegdoll, 3);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(FingerTest, ReloadingTheSceneTwiceKeepsAWorkingControllerAndUi) {
    ASSERT_TRUE(engine.loadSceneNow("FlyMod")) << engine.loadHistory().back()->error;
    for (int load = 0; load < 2; ++load) {
        SCOPED_TRACE(load);
        engine.findFirst<EventScript>()->ResetGame();
        frames(2);
        // The instance is fetched afresh on each pass, because the reload destroys the controller
        // of the previous scene.
        GameController* controller = GameController::Instance.get();
        ASSERT_TRUE(controller);
        ASSERT_TRUE(UIManager::Instance);
        ASSERT_TRUE(PlayerControl::Instance);
        EXPECT_EQ(engine.findAll<GameController>().size(), 1u);
        EXPECT_EQ(controller->GameState(), GAMESTATE::START);
        engine.findFirst<EventScript>()->StartGame();
        frames(10);
        EXPECT_EQ(controller->GameState(), GAMESTATE::PLAY);
        // A score that has left "0" shows that the new controller is feeding the new UI, not just
        // that both exist.
        EXPECT_NE(UIManager::Instance->scoreInGameText->text, "0");
    }
    EXPECT_TRUE(errors.empty()) << errors.front();
}

}  // namespace
}  // namespace sy::test
