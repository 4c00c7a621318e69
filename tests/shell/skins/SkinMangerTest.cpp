/*
 * Checks how stored level progress unlocks skin sets and how choosing a set swaps the ItemChange
 * carrier. The fixture writes three skin templates and a First scene whose SkinOnLoad lists them,
 * with the skin screen inactive until showScreen turns it on. Progress and the chosen set live in
 * the settings store, so they outlast scene loads, while the carrier is told apart by the text of
 * its first enemy skin. First must stay at build index 0, because choosing a set leads to a load
 * of that index.
 */
#include <gtest/gtest.h>

#include "shell/UiFixture.h"
#include "platform/ui/UiText.h"
#include "shell/ItemChange.h"
#include "shell/skins/SkinManger.h"

using namespace sy;

namespace {

// A first scene with the skin loader, the skin screen (hidden like the menu's) and a second
// scene standing in for the sandbox.
struct SkinScreenTest : test::UiFixture {
    void SetUp() override {
        UiFixture::SetUp();
        // The number is spliced in between raw string pieces: i = 1 gives the name Set1 and the
        // text "set 1 skin", which carrierSkin returns for that set.
        for (int i = 0; i < 3; ++i)
            write("templates/skins/set" + std::to_string(i) + ".json",
                  R"({"name": "Set)" + std::to_string(i) + R"(", "components": [{"type": "ItemChange",
                      "EnemySkins": [{"Text": "set )" + std::to_string(i) + R"( skin"}]}]})");
        // Shared by both set buttons. The Text on the child is what label() reads, as the button's
        // own object has none.
        const char* button = R"("components": [{"type": "UiRect", "size": [240, 80]}, {"type": "Image"}, {"type": "Button"}],
                                "children": [{"name": "Label", "components": [{"type": "UiRect"}, {"type": "Text"}]}])";
        write("scenes/First.json", std::string(R"({"objects": [
            {"name": "Skins", "components": [{"type": "SkinOnLoad",
              "Skins": [{"template": "skins/set0"}, {"template": "skins/set1"}, {"template": "skins/set2"}]}]},
            {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
              {"name": "SkinScreen", "active": false,
               "components": [{"type": "UiRect"}, {"type": "SkinManger",
                  "FirstBtn": {"ref": "Canvas/SkinScreen/Set1"}, "ScondBtn": {"ref": "Canvas/SkinScreen/Set2"}}],
               "children": [{"name": "Set1", )") + button + R"(}, {"name": "Set2", )" + button + R"(}]}]}]})");
        write("scenes/Sandbox.json", R"({"objects": []})");
        setBuildList({"First", "Sandbox"});
        ASSERT_TRUE(engine->loadSceneNow("First"));
    }
    // The frame runs after activation and before the return, so callers see the buttons and labels
    // as the screen has set them. Loading First again brings the screen back inactive, so it has
    // to be shown anew after each load.
    SkinManger* showScreen() {
        scene().find("Canvas/SkinScreen")->setActive(true);
        frames(1);
        return scene().find("Canvas/SkinScreen")->get<SkinManger>();
    }
    Button* btn(const char* name) { return scene().find(std::string("Canvas/SkinScreen/") + name)->get<Button>(); }
    std::string label(const char* name) { return btn(name)->object().getInChildren<UiText>()->text; }
    std::string carrierSkin() { return ItemChange::Instance->EnemySkins.at(0).Text; }
};

TEST_F(SkinScreenTest, LocksFollowLevelsTwentyAndForty) {
    showScreen();
    EXPECT_FALSE(btn("Set1")->interactable);
    EXPECT_EQ(label("Set1"), "Complete Level 20");
    EXPECT_FALSE(btn("Set2")->interactable);
    EXPECT_EQ(label("Set2"), "Complete Level 40");
    EXPECT_EQ(carrierSkin(), "set 0 skin");

    // Level20 alone must open Set1 and leave Set2 locked, so the two levels are stored one at a
    // time with a reload after each.
    store.setInt("Level20", 1);
    ASSERT_TRUE(engine->loadSceneNow("First"));
    showScreen();
    EXPECT_TRUE(btn("Set1")->interactable);
    EXPECT_EQ(label("Set1"), "SELECT");
    EXPECT_FALSE(btn("Set2")->interactable);

    store.setInt("Level40", 1);
    ASSERT_TRUE(engine->loadSceneNow("First"));
    showScreen();
    EXPECT_TRUE(btn("Set2")->interactable);
    EXPECT_EQ(label("Set2"), "SELECT");
}

TEST_F(SkinScreenTest, ChoosingASetReplacesTheCarrierThroughAReloadOfTheFirstScene) {
    frames(1);
    ItemChange* old = ItemChange::Instance.get();
    // Marks the old carrier: the 0 expected after the reload shows that a new one was made, not
    // the old one given another skin.
    old->MapNumber = 2;
    // The third set has index 2, which is the value stored under Skin and the number in "set 2
    // skin".
    showScreen()->ThirdSkin();
    EXPECT_EQ(store.getInt("Skin"), 2);
    EXPECT_FALSE(ItemChange::Instance) << "the old carrier reads as gone at once";
    EXPECT_EQ(store.pendingCount(), 0u) << "the choice is saved";
    frames(1);  // destroy, then the load of build index 0
    ASSERT_EQ(engine->loadHistory().back()->buildIndex, 0);
    EXPECT_EQ(engine->loadHistory().back()->state, LoadState::Loaded);
    ASSERT_TRUE(ItemChange::Instance);
    EXPECT_EQ(carrierSkin(), "set 2 skin");
    EXPECT_EQ(ItemChange::Instance->MapNumber, 0);

    // Off to the sandbox and back: still set 2, still one carrier.
    ItemChange* now = ItemChange::Instance.get();
    // Sandbox has no objects and so no skin loader; a carrier found there must have survived the
    // load.
    ASSERT_TRUE(engine->loadSceneNow("Sandbox"));
    EXPECT_EQ(carrierSkin(), "set 2 skin");
    ASSERT_TRUE(engine->loadSceneNow("First"));
    frames(1);
    // First runs its skin loader again on return, which must not leave a second carrier beside the
    // survivor.
    ASSERT_EQ(engine->findAll<ItemChange>().size(), 1u);
    // The same pointer as before the trip: the surviving carrier is kept, not replaced by an equal
    // one.
    EXPECT_EQ(ItemChange::Instance.get(), now);
}

}  // namespace
