/*
 * Drives the menu's level selection from small scene and template files: buttons made from the
 * build list, locks taken from stored wins, and loads started by a tap or by the infinite mode
 * button. SetUp writes the files, sets the build list and loads the menu. openLevels() then shows
 * the selection, and only at that point does the grid get its buttons. Wins stored later show
 * after the menu is loaded again, so tests that change progress or the build list reload it first.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "shell/UiFixture.h"
#include "platform/services/Analytics.h"
#include "shell/menu/LevelButtons.h"
#include "shell/menu/LevelScelection.h"
#include "shell/menu/LevelUnlock.h"
#include "shell/menu/MainMenu.h"

using namespace sy;

namespace {

// What each level button is copied from. The tests look up the child Lock by name. Its image is no
// raycast target, so a tap on the padlock still reaches the button underneath.
constexpr const char* kLevelButton = R"({"name": "LevelButton",
  "components": [{"type": "UiRect", "size": [80, 72]}, {"type": "Image"}, {"type": "Button"}],
  "children": [
    {"name": "Label", "components": [{"type": "UiRect", "anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]},
                                     {"type": "Text"}]},
    {"name": "Lock", "components": [{"type": "UiRect", "size": [30, 30]}, {"type": "Image", "raycastTarget": false}]}]})";

// The components find each other by path. Levels starts inactive, which puts off building the grid
// until Play is pressed; None and Loading start inactive so that the tests can see them being
// switched on.
constexpr const char* kMenu = R"({"objects": [
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "MenuUi", "components": [{"type": "UiRect", "anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]}]},
    {"name": "Levels", "active": false,
     "components": [{"type": "UiRect", "anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]},
                    {"type": "LevelScelection", "Loading": {"ref": "Canvas/Loading"}}],
     "children": [
       {"name": "Grid", "components": [{"type": "UiRect", "size": [1000, 500]},
          {"type": "LevelButtons", "ButtonTemplate": {"template": "menu/LevelButton"},
           "Selection": {"ref": "Canvas/Levels"}, "EmptyNote": {"ref": "Canvas/Levels/None"}}]},
       {"name": "None", "active": false, "components": [{"type": "UiRect"}]}]},
    {"name": "Loading", "active": false, "components": [{"type": "UiRect"}, {"type": "Loading"}]}]},
  {"name": "Menu", "components": [{"type": "MainMenu", "MenuUi": {"ref": "Canvas/MenuUi"},
     "LevelSelectionUi": {"ref": "Canvas/Levels"}, "Loading": {"ref": "Canvas/Loading"}}]}]})";

struct LevelSelectionTest : test::UiFixture {
    void SetUp() override {
        UiFixture::SetUp();
        write("templates/menu/LevelButton.json", kLevelButton);
        write("scenes/Menu.json", kMenu);
        // Out of order and with a stranger in between, as a build list may be.
        for (const char* s : {"Level1", "Level2", "Level3"}) write(std::string("scenes/") + s + ".json", R"({"objects": []})");
        // Five entries make three buttons. Credits is not a level name and has no scene file;
        // nothing here loads it.
        setBuildList({"Menu", "Level2", "Level1", "Credits", "Level3"});
        ASSERT_TRUE(engine->loadSceneNow("Menu"));
    }
    // Calls the handler directly instead of tapping. The two frames let the grid fill before a
    // test looks at it.
    void openLevels() {
        engine->findFirst<MainMenu>()->PlayButton();
        frames(2);
    }
    // Null when the grid has no such button. open() and padlock() use the result unchecked, so
    // they need a name that exists.
    SceneObject* button(const char* name) { return scene().find(std::string("Canvas/Levels/Grid/") + name); }
    bool open(const char* name) { return button(name)->get<Button>()->interactable; }
    bool padlock(const char* name) { return button(name)->findChild("Lock")->activeSelf(); }
};

TEST_F(LevelSelectionTest, OneButtonPerBuiltLevelInLevelOrderEachLockedByThePreviousOne) {
    EXPECT_EQ(scene().find("Canvas/Levels/Grid")->childCount(), 0u) << "built when first shown";
    openLevels();
    SceneObject* grid = scene().find("Canvas/Levels/Grid");
    ASSERT_EQ(grid->childCount(), 3u);
    EXPECT_EQ(grid->child(0)->name(), "Level1");
    EXPECT_EQ(grid->child(1)->name(), "Level2");
    EXPECT_EQ(grid->child(2)->name(), "Level3");
    // The first level has nothing before it and so carries no lock component at all.
    EXPECT_EQ(button("Level1")->get<LevelUnlock>(), nullptr);
    // "Previous" goes by level number, not by place in the build list, where Credits stands before
    // Level3.
    EXPECT_EQ(button("Level3")->get<LevelUnlock>()->PreviousLevel.get(), button("Level2"));
    EXPECT_FALSE(scene().find("Canvas/Levels/None")->activeSelf());
    // A fresh installation: only the first level is open, the others show their padlock.
    EXPECT_TRUE(open("Level1"));
    EXPECT_FALSE(padlock("Level1"));
    EXPECT_FALSE(open("Level2"));
    EXPECT_TRUE(padlock("Level2"));
    EXPECT_FALSE(open("Level3"));
    EXPECT_TRUE(padlock("Level3"));
}

TEST_F(LevelSelectionTest, AWinOpensTheNextButtonOnTheNextVisitOfTheMenu) {
    openLevels();
    store.setInt("Level1", 1);  // won while the menu is up: seen only after the next load
    EXPECT_FALSE(open("Level2"));
    ASSERT_TRUE(engine->loadSceneNow("Menu"));
    openLevels();
    EXPECT_TRUE(open("Level2"));
    EXPECT_FALSE(padlock("Level2"));
    EXPECT_FALSE(open("Level3"));
    // A check for merely non-zero would open Level3 here.
    store.setInt("Level2", 7);  // anything but 1 is not a win
    ASSERT_TRUE(engine->loadSceneNow("Menu"));
    openLevels();
    EXPECT_FALSE(open("Level3"));
}

TEST_F(LevelSelectionTest, TappingALevelRecordsItsEventAndLoadsIt) {
    const auto data = scratchDir("analytics");
    // The analytics are shared beyond this test, so they are pointed at a scratch folder and
    // detached right after the tap, before tear-down deletes it.
    analytics().setDataFolder(data);
    openLevels();
    tap(*button("Level1"));
    analytics().setDataFolder({});
    EXPECT_EQ(scene().name(), "Level1");
    std::ifstream in(data / "analytics.jsonl");
    std::string line;
    // Only the first line is read, so the level's event must be the first one recorded since the
    // folder was set.
    ASSERT_TRUE(std::getline(in, line));
    EXPECT_NE(line.find("\"event\":\"Level1\""), std::string::npos) << line;
}

TEST_F(LevelSelectionTest, ALockedLevelIgnoresTaps) {
    openLevels();
    // The history also records loads that fail, so comparing its length catches an attempt that
    // the scene's name alone would not show.
    const size_t loads = engine->loadHistory().size();
    tap(*button("Level2"));
    EXPECT_EQ(engine->loadHistory().size(), loads);
    EXPECT_EQ(scene().name(), "Menu");
}

TEST_F(LevelSelectionTest, ABuildWithoutLevelsShowsItsNote) {
    // The list alone changes nothing on a grid that is already built, hence the reload before
    // opening the selection.
    setBuildList({"Menu"});
    ASSERT_TRUE(engine->loadSceneNow("Menu"));
    openLevels();
    EXPECT_EQ(scene().find("Canvas/Levels/Grid")->childCount(), 0u);
    EXPECT_TRUE(scene().find("Canvas/Levels/None")->activeSelf());
}

TEST_F(LevelSelectionTest, InfiniteModeLoadsTwoSecondsLaterOrGivesTheSelectionBack) {
    write("scenes/InfiniteMode.json", R"({"objects": []})");
    // The scene file exists, but the list leaves it out, and that alone must make the load fail.
    setBuildList({"Menu", "Level1"});  // no infinite mode in this build
    ASSERT_TRUE(engine->loadSceneNow("Menu"));
    openLevels();
    // The press stores the scene's name and swaps the panels at once; the load itself follows two
    // seconds later.
    engine->findFirst<LevelScelection>()->InfiniteModeButton();
    EXPECT_EQ(store.getString("LevelLoad"), "InfiniteMode");
    EXPECT_TRUE(scene().find("Canvas/Loading")->activeSelf());
    EXPECT_FALSE(scene().find("Canvas/Levels")->activeSelf());
    EXPECT_TRUE(logged("InfiniteMode"));
    // 1.9 s is just short of the delay, so the panel is still up. Another 0.2 s passes it, and one
    // more frame lets the failure take effect.
    run(1.9);
    EXPECT_TRUE(scene().find("Canvas/Loading")->activeSelf());
    run(0.2);
    frames(1);
    // The attempt was made and recorded, although the menu stayed the active scene.
    EXPECT_EQ(engine->loadHistory().back()->name, "InfiniteMode");
    EXPECT_EQ(scene().name(), "Menu");
    EXPECT_FALSE(scene().find("Canvas/Loading")->activeSelf()) << "a failed load must not leave the panel up";
    EXPECT_TRUE(scene().find("Canvas/Levels")->activeSelf());

    // The same in a build that has the scene, but whose file is broken: fails at the frame's end.
    write("scenes/InfiniteMode.json", R"({"objects": [{"nmae": "typo"}]})");
    // Now the build list names the scene, so this failure comes from the file's content and shows
    // as a Failed state.
    setBuildList({"Menu", "Level1", "InfiniteMode"});
    engine->findFirst<LevelScelection>()->InfiniteModeButton();
    run(2.1);
    frames(1);
    EXPECT_EQ(engine->loadHistory().back()->state, LoadState::Failed);
    EXPECT_TRUE(scene().find("Canvas/Levels")->activeSelf());
    EXPECT_FALSE(scene().find("Canvas/Loading")->activeSelf());

    // With a readable file, the same selection object must still work after two failed attempts.
    write("scenes/InfiniteMode.json", R"({"objects": []})");
    engine->findFirst<LevelScelection>()->InfiniteModeButton();
    // The start of the delay. It also bounds the loop to three seconds, so a load that never comes
    // fails the test instead of hanging it.
    const double asked = engine->clock().time;
    while (scene().name() == "Menu" && engine->clock().time < asked + 3) frames(1);
    EXPECT_EQ(scene().name(), "InfiniteMode");
    // 0.05 s is three frames at 1/60, enough for the load to land a little after the two seconds.
    EXPECT_NEAR(engine->clock().time - asked, 2.0, 0.05);
}

}  // namespace
