// The shipped menu's panels at each screen shape and UI scale players meet, with and without the
// advert banner, fit the screen (labels inside their rectangles, buttons and cards on the screen
// and apart), and the title and subtitle stay clear of what sits below them. Held upright, the
// main menu and the level selection are laid out for the phone's shape.
#include <gtest/gtest.h>

#include <filesystem>

#include "shell/menu/ShippedMenuFixture.h"
#include "support/UiFit.h"
#include "app/Game.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/AudioTypes.h"
#include "platform/render/GlyphAtlas.h"
#include "platform/render/Sprite.h"
#include "platform/render/animation/AnimationTypes.h"
#include "platform/services/ads/Advertising.h"
#include "platform/services/promo/Promotion.h"

using namespace sy;

namespace {

struct MenuFit : test::ShippedMenuFixture {
    // The menu opened on a screen of this shape, at its UI scale, with its banner (or none).
    bool openMenuAt(const test::FitShape& s) {
        appServices().setScreenSize(int(s.size.x), int(s.size.y));
        store.setInt("sy.ui.scale", s.scale);
        advertising().setProvider(s.banner ? std::make_unique<test::ReadyBanner>() : makeAdProvider("none"));
        if (!engine->loadSceneNow("MainMenu")) {
            ADD_FAILURE() << engine->loadHistory().back()->error;
            return false;
        }
        advertising().showBanner(BannerPosition::Top, BannerType::Smart);
        return true;
    }

};

TEST_F(MenuFit, LabelsKeepToTheirRectanglesAndButtonsApartAtEveryShapeAndScale) {
    ASSERT_TRUE(GlyphAtlas::instance().fontsAvailable());
    const std::vector<std::string> panels{"Canvas/MenuUi",      "Canvas/LevelSelection", "Canvas/SkinPanel",
                                          "Canvas/ShopPanel",   "Canvas/SettingsPanel",  "Canvas/ExitPanel",
                                          "Canvas/LoadingPanel"};
    // Upright, the main menu, the level selection and the exit question have layouts of their own
    // so far; the loading panel fits either way.
    const std::vector<std::string> uprightPanels{"Canvas/MenuUi", "Canvas/LevelSelection", "Canvas/ExitPanel",
                                                  "Canvas/LoadingPanel"};
    for (const test::FitShape& s : test::fitShapes()) {
        SCOPED_TRACE(testing::Message() << s);
        const Vec2 screen = s.size;
        ASSERT_TRUE(openMenuAt(s));
        frames(2);
        ASSERT_EQ(advertising().bannerOnScreen(), s.banner);
        for (const std::string& shown : s.upright() ? uprightPanels : panels) {
            SCOPED_TRACE(shown);
            for (const std::string& p : panels) at(p).setActive(p == shown);
            frames(2);
            test::expectPanelFits(at(shown), screen);
        }
    }
}

// The title and subtitle are read first: nothing below them may cover them, on a wide screen at a
// large UI scale (little height) as on a 4:3 one (little width), and held upright, where the
// coins and the promo icon share the top of a narrow screen with them.
TEST_F(MenuFit, TitleAndSubtitleStayClearOfTheMenuBelowThem) {
    for (const test::FitShape& s : test::fitShapes()) {
        SCOPED_TRACE(testing::Message() << s);
        ASSERT_TRUE(openMenuAt(s));
        frames(2);
        for (const char* top : {"Title", "Subtitle"}) {
            UiRectNow t;
            ASSERT_TRUE(uiRectNow(at(std::string("Canvas/MenuUi/") + top), t));
            for (const char* below : {"PlayButton", "Showcase", "Coins", "PromoIcon", "SandboxHeader"}) {
                UiRectNow b;
                ASSERT_TRUE(uiRectNow(at(std::string("Canvas/MenuUi/") + below), b));
                EXPECT_FALSE(test::uiBox(t).overlaps(test::uiBox(b))) << top << " under " << below;
            }
        }
        // Upright the preview takes the height the rows above and below it leave: it must keep
        // enough to show a slide, not shrink away (or turn inside out) on a short canvas.
        UiRectNow show;
        ASSERT_TRUE(uiRectNow(at("Canvas/MenuUi/Showcase"), show));
        EXPECT_GE(show.size.y, 40) << "the preview is " << show.size.x << " x " << show.size.y;
    }
}

// The note a build without levels shows in place of the grid keeps its two lines inside its
// card, on a desktop window as held upright.
TEST_F(MenuFit, TheNoteForABuildWithoutLevelsFitsEveryShape) {
    for (const test::FitShape& s : test::fitShapes()) {
        SCOPED_TRACE(testing::Message() << s);
        ASSERT_TRUE(openMenuAt(s));
        at("Canvas/MenuUi").setActive(false);
        at("Canvas/LevelSelection").setActive(true);
        frames(2);
        at("Canvas/LevelSelection/Grid").setActive(false);
        at("Canvas/LevelSelection/NoLevels").setActive(true);
        frames(1);
        SceneObject& note = at("Canvas/LevelSelection/NoLevels");
        UiRectNow r;
        ASSERT_TRUE(uiRectNow(note, r));
        EXPECT_TRUE(test::uiBox(r).within(s.size)) << r.screenMin.x << " .. " << r.screenMax.x;
        test::expectPanelFits(note, s.size);
    }
}

}  // namespace
