/*
 * Follows the carrier from its creation by the skin loader, through scene loads, to the menu's map
 * button. The stored skin number picks one of three small set templates, the clone becomes
 * ItemChange::Instance in the persistent scene, and later clones give way to it. Scenes and
 * templates are written as files before each test, so a test can replace one before it loads. A
 * test that needs a different set chosen builds a new engine, because a living carrier would be
 * kept.
 */
#include <gtest/gtest.h>

#include "ShellFixture.h"
#include "shell/ItemChange.h"
#include "shell/menu/MainMenu.h"
#include "shell/StoredKeys.h"

using namespace sy;

namespace {

// A first scene with a skin loader over three sets told apart by their background tint, and a
// second scene to leave to.
struct CarrierTest : test::ShellFixture {
    void SetUp() override {
        ShellFixture::SetUp();
        // The set's number goes into the red channel, so BgColor.r names the set that was cloned:
        // set 2 has the colour [2, 0, 0, 1].
        for (int i = 0; i < 3; ++i)
            write("templates/skins/set" + std::to_string(i) + ".json",
                  R"({"name": "Set)" + std::to_string(i) + R"(", "components": [{"type": "ItemChange", "BgColor": [)" +
                      std::to_string(i) + R"(, 0, 0, 1]}]})");
        write("scenes/First.json", R"({"objects": [
            {"name": "Skins", "components": [{"type": "SkinOnLoad",
              "Skins": [{"template": "skins/set0"}, {"template": "skins/set1"}, {"template": "skins/set2"}]}]},
            {"name": "Menu", "components": [{"type": "MainMenu"}]}]})");
        write("scenes/Second.json", R"({"objects": [{"name": "Nothing"}]})");
        // "Main" is listed but has no file here, so asking for it leaves a failed load in the
        // history.
        setBuildList({"First", "Second", "Main"});
    }
    std::vector<ItemChange*> carriers() { return engine->findAll<ItemChange>(); }
};

TEST_F(CarrierTest, FreshInstallReadsDefaultsAndClonesSetZero) {
    ASSERT_TRUE(engine->loadSceneNow("First"));
    frames(1);
    // The store is empty, so these reads return defaults; the entry check at the end shows that
    // reading did not write them.
    EXPECT_EQ(store.getInt(keys::Coins), 0);
    EXPECT_EQ(store.getInt(keys::Skin, 0), 0);
    EXPECT_EQ(store.getInt(keys::InfScore), 0);
    EXPECT_EQ(store.getFloat(keys::BestScore, 0), 0.0f);
    EXPECT_FALSE(keys::levelWon("Level1"));
    ASSERT_EQ(carriers().size(), 1u);
    ItemChange* c = ItemChange::Instance.get();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->BgColor.r, 0.0f);
    EXPECT_EQ(c->MapNumber, 0);
    EXPECT_EQ(c->object().scene(), &engine->persistentScene());
    EXPECT_TRUE(store.entries().empty()) << "a fresh carrier with the test switch off writes nothing";
}

TEST_F(CarrierTest, SurvivesLoadsWhileLaterCopiesDestroyThemselves) {
    ASSERT_TRUE(engine->loadSceneNow("First"));
    frames(1);
    ItemChange* first = ItemChange::Instance.get();
    // Values changed by hand, so that the checks below can tell this carrier's state from that of
    // a newly made copy.
    first->MapNumber = 3;
    first->NewGameIconLoad = true;
    ASSERT_TRUE(engine->loadSceneNow("Second"));
    EXPECT_EQ(ItemChange::Instance.get(), first);
    // Each of these loads runs the skin loader again and so offers another copy; the frames give
    // the copies time to go before the count.
    ASSERT_TRUE(engine->loadSceneNow("First"));
    ASSERT_TRUE(engine->loadSceneNow("First"));
    frames(2);
    ASSERT_EQ(carriers().size(), 1u);
    EXPECT_EQ(carriers()[0], first);
    EXPECT_EQ(first->MapNumber, 3);
    EXPECT_TRUE(first->NewGameIconLoad);
}

TEST_F(CarrierTest, StoredSkinOutsideTheSetsFallsBackToSetZero) {
    // One past the last index, one below the first, and one far outside.
    for (int stored : {3, -1, 1000000}) {
        store.setInt(keys::Skin, stored);
        engine = std::make_unique<Engine>();
        engine->setAssets(&assets);
        engine->setBuildList(&builds);
        // Cleared for each value, so that the count below means exactly one reported error per bad
        // number.
        errors.clear();
        ASSERT_TRUE(engine->loadSceneNow("First"));
        ASSERT_NE(ItemChange::Instance.get(), nullptr) << stored;
        EXPECT_EQ(ItemChange::Instance->BgColor.r, 0.0f) << stored;
        EXPECT_EQ(errors.size(), 1u) << stored;
    }
    // The highest valid index must be honoured, not caught by the fallback.
    store.setInt(keys::Skin, 2);
    engine = std::make_unique<Engine>();
    engine->setAssets(&assets);
    engine->setBuildList(&builds);
    ASSERT_TRUE(engine->loadSceneNow("First"));
    EXPECT_EQ(ItemChange::Instance->BgColor.r, 2.0f);
}

TEST_F(CarrierTest, TestSwitchWritesSixtyLevelKeysBeforeTheFirstFrame) {
    // Replaces the fixture's set 0 before anything loads it; with no skin stored, this is the set
    // that gets cloned.
    write("templates/skins/set0.json", R"({"name": "Set0", "components": [{"type": "ItemChange", "Test": true}]})");
    ASSERT_TRUE(engine->loadSceneNow("First"));
    EXPECT_FALSE(store.hasKey("Level0"));  // not on creation
    frames(1);
    // The keys run from Level0 to Level59, and a total of 60 entries shows that nothing else was
    // stored.
    for (int n = 0; n < 60; ++n) EXPECT_EQ(store.getInt("Level" + std::to_string(n)), 1) << n;
    EXPECT_FALSE(store.hasKey("Level60"));
    EXPECT_EQ(store.entries().size(), 60u);
}

TEST_F(CarrierTest, MapButtonWritesTheCarrierAndAsksForTheSandbox) {
    ASSERT_TRUE(engine->loadSceneNow("First"));
    frames(1);
    engine->findFirst<MainMenu>()->FreeToPlay(3);
    // Checked before a frame has run: the map is on the carrier at once, while the load is carried
    // out in the next frame.
    EXPECT_EQ(ItemChange::Instance->MapNumber, 3);
    frames(1);
    ASSERT_FALSE(engine->loadHistory().empty());
    EXPECT_EQ(engine->loadHistory().back()->name, "Main");
    // The sandbox is not built yet: the load fails, the menu stays and the carrier keeps the map.
    EXPECT_EQ(engine->loadHistory().back()->state, LoadState::Failed);
    EXPECT_EQ(scene().name(), "First");
    EXPECT_EQ(ItemChange::Instance->MapNumber, 3);
}

TEST_F(CarrierTest, MapButtonWithoutCarrierStopsBeforeTheLoad) {
    // This scene has a menu but no skin loader, so no carrier exists when the button is pressed.
    write("scenes/Bare.json", R"({"objects": [{"name": "Menu", "components": [{"type": "MainMenu"}]}]})");
    setBuildList({"Bare", "Main"});
    ASSERT_TRUE(engine->loadSceneNow("Bare"));
    // Failed loads enter the history too, so an unchanged count shows that no load was even tried.
    const size_t loads = engine->loadHistory().size();
    engine->findFirst<MainMenu>()->FreeToPlay(2);
    frames(1);
    EXPECT_EQ(engine->loadHistory().size(), loads);
}

}  // namespace
