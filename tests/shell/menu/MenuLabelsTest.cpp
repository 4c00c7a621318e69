// The statistics label and the cross-promotion icon.
#include <gtest/gtest.h>

#include "shell/UiFixture.h"
#include "platform/render/Sprite.h"
#include "platform/packages/PromotionPopup.h"
#include "platform/services/promo/Promotion.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"
#include "shell/display/IconShow.h"
#include "shell/ItemChange.h"

using namespace sy;

namespace {

// Writes its own small Menu scene, so the objects a test looks up are the ones listed here. promo
// is the installed Promotion for the length of a test, and the tests read the pop-up's state
// straight from it.
struct MenuLabelsTest : test::UiFixture {
    Promotion promo;
    void SetUp() override {
        UiFixture::SetUp();
        Promotion::install(&promo);
        registerSpriteAssets(assets);
        appServices().setHeadless(true);
        // The scene has no ItemChange of its own; the one the tests read through
        // ItemChange::Instance comes from this template, which SkinOnLoad lists.
        write("templates/skins/set0.json", R"({"name": "Set0", "components": [{"type": "ItemChange"}]})");
        write("sprites/promo/icon.json", R"({"shape": "circle", "size": [1, 1], "fill": "#ff8800"})");
        write("scenes/Menu.json", R"({"objects": [
            {"name": "Skins", "components": [{"type": "SkinOnLoad", "Skins": [{"template": "skins/set0"}]}]},
            {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
              {"name": "Score", "components": [{"type": "UiRect"}, {"type": "Text", "text": "?"},
                                               {"type": "Stats", "InfiniteScore": {"ref": "Canvas/Score"}}]},
              {"name": "Icon", "components": [{"type": "UiRect"}, {"type": "Image"}, {"type": "Button"}]},
              {"name": "Glow", "components": [{"type": "UiRect"}, {"type": "Image"}]},
              {"name": "Promo", "components": [{"type": "IconShow", "IconBtn": {"ref": "Canvas/Icon"},
                                                "Glow": {"ref": "Canvas/Glow"}}]}]}]})");
        setBuildList({"Menu"});
    }
    void TearDown() override {
        // Uninstalls promo while it still exists: the fixture's members are destroyed only after
        // TearDown.
        Promotion::install(nullptr);
        UiFixture::TearDown();
    }
    // Reads the object's own flag, not its parents'. The path must exist, as the result of find is
    // used unchecked.
    bool shown(const char* path) { return scene().find(path)->activeSelf(); }
};

TEST_F(MenuLabelsTest, StatisticsLabelShowsTheStoredInfiniteScore) {
    ASSERT_TRUE(engine->loadSceneNow("Menu"));
    frames(1);
    EXPECT_EQ(scene().find("Canvas/Score")->get<UiText>()->text, "0");
    // Stored between two loads, so the second load has to pick the value up. With nothing stored,
    // the label reads 0 in place of the authored question mark.
    store.setInt("inf_Score", 1234);
    ASSERT_TRUE(engine->loadSceneNow("Menu"));
    frames(1);
    EXPECT_EQ(scene().find("Canvas/Score")->get<UiText>()->text, "1234");
}

TEST_F(MenuLabelsTest, WithoutAPromotionTheIconStaysHidden) {
    ASSERT_TRUE(engine->loadSceneNow("Menu"));
    frames(1);
    EXPECT_FALSE(ItemChange::Instance->NewGameIconLoad);
    EXPECT_FALSE(shown("Canvas/Icon"));
    EXPECT_FALSE(shown("Canvas/Glow"));
    EXPECT_FALSE(promo.popupVisible());
}

TEST_F(MenuLabelsTest, AFetchedPromotionShowsTheIconThatOpensTheStore) {
    // Has to be written before the scene loads. The icon id promo/icon matches the sprite file
    // that SetUp writes under sprites/.
    write("data/promotion.json", R"({"title": "Other", "icon": "promo/icon",
                                     "link": "https://stickyard.example/games/other"})");
    ASSERT_TRUE(engine->loadSceneNow("Menu"));
    frames(1);
    EXPECT_TRUE(ItemChange::Instance->NewGameIconLoad);
    EXPECT_TRUE(shown("Canvas/Icon"));
    EXPECT_TRUE(shown("Canvas/Glow"));
    EXPECT_TRUE(promo.popupVisible());
    const UiImage* icon = scene().find("Canvas/Icon")->get<UiImage>();
    EXPECT_EQ(icon->sprite.id, "promo/icon");
    // The id alone could match even if no sprite had been found for it.
    EXPECT_NE(icon->sprite.get(), nullptr);
    scene().find("Canvas/Promo")->get<IconShow>()->LoadIconURL();
    EXPECT_EQ(appServices().lastOpenedUrl(), "https://stickyard.example/games/other");

    // Back on the menu later in the same launch: the icon is there, the pop-up is not.
    promo.hide();
    // The same promo object serves both loads, so what it remembers of the first showing carries
    // over.
    ASSERT_TRUE(engine->loadSceneNow("Menu"));
    frames(1);
    EXPECT_TRUE(shown("Canvas/Icon"));
    EXPECT_FALSE(promo.popupVisible());
}

TEST_F(MenuLabelsTest, LeavingTheMenuClosesThePopUpSoItCoversNothingInTheNextScene) {
    write("data/promotion.json", R"({"title": "Other", "icon": "promo/icon",
                                     "link": "https://stickyard.example/games/other"})");
    write("scenes/Mode.json", R"({"objects": []})");
    setBuildList({"Menu", "Mode"});
    PromotionPopup popup(promo);
    engine->addSystem(popup);
    ASSERT_TRUE(engine->loadSceneNow("Menu"));
    frames(1);
    // Without this, the last check would also pass for a pop-up that never opened.
    ASSERT_TRUE(promo.popupVisible());
    // Mode has no objects, so nothing placed in that scene can be what closes the pop-up.
    ASSERT_TRUE(engine->loadSceneNow("Mode"));
    frames(1);
    EXPECT_FALSE(promo.popupVisible());
    // popup is a local, so the engine has to let go of it before it goes out of scope.
    engine->removeSystem(popup);
}

}  // namespace
