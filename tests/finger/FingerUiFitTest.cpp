// The two finger modes' screens as the game loads them, at each screen shape and UI scale players
// meet (support/UiFit.h), with and without the advert banner over the top: phones held upright
// (the tall one at 120 % is only about 540 units wide, so the wider panels shrink to it), and a
// desktop window in landscape (the play field stays upright in the middle; the UI must not).
// Before the run, on the low-coins notice and at game over, what is shown lies on the screen and
// apart, and every label keeps inside its rectangle.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "finger/UIManager.h"
#include "platform/render/GlyphAtlas.h"
#include "platform/services/AppServices.h"
#include "platform/services/ads/AdProvider.h"
#include "platform/services/ads/Advertising.h"
#include "support/GameFixture.h"
#include "support/UiFit.h"

using namespace sy;

namespace {

struct FingerUiFit : test::GameTest {
    Vec2 screen;

    void openAt(const std::string& scene, Vec2 size, int scale, bool banner) {
        screen = size;
        appServices().setScreenSize(int(size.x), int(size.y));
        store.setInt("sy.ui.scale", scale);
        advertising().setProvider(banner ? std::make_unique<test::ReadyBanner>() : makeAdProvider("none"));
        open(scene);
        frames(2);
        ASSERT_EQ(advertising().bannerOnScreen(), banner);
    }
    void TearDown() override {
        advertising().setProvider(makeAdProvider("none"));
        GameTest::TearDown();
    }

    SceneObject& at(const std::string& path) {
        SceneObject* o = find("Canvas/" + path);
        if (!o) ADD_FAILURE() << "no Canvas/" << path;
        return o ? *o : *find("Canvas");
    }
    test::UiBox box(const std::string& path) {
        UiRectNow r;
        EXPECT_TRUE(uiRectNow(at(path), r)) << path;
        return test::uiBox(r);
    }
    void press(const std::string& path) {
        const test::UiBox b = box(path);
        const Vec2 p = (b.lo + b.hi) * 0.5f;
        input().beginFrame();
        input().pointerPress(p);
        engine.frame(1.0f / 60);
        input().beginFrame();
        input().pointerRelease(p);
        engine.frame(1.0f / 60);
        frames(1);
    }
    // Each shown element on the screen with its labels inside, and no two of them overlapping.
    void expectApartAndFitting(const std::vector<std::string>& shown) {
        std::vector<std::pair<std::string, test::UiBox>> boxes;
        for (const std::string& path : shown) {
            SCOPED_TRACE(path);
            ASSERT_TRUE(at(path).activeInHierarchy()) << path << " is not shown";
            const test::UiBox b = box(path);
            EXPECT_TRUE(b.within(screen)) << path << " leaves the screen: " << b.lo.x << "," << b.lo.y << " .. "
                                          << b.hi.x << "," << b.hi.y;
            for (const auto& [other, o] : boxes)
                EXPECT_FALSE(b.overlaps(o)) << path << " (" << b.lo.x << "," << b.lo.y << " .. " << b.hi.x << ","
                                            << b.hi.y << ") overlaps " << other << " (" << o.lo.x << "," << o.lo.y
                                            << " .. " << o.hi.x << "," << o.hi.y << ")";
            boxes.emplace_back(path, b);
            test::expectPanelFits(at(path), screen);
        }
    }
};

#define SHAPE_TRACE(scene, s)                                                                                   \
    SCOPED_TRACE(testing::Message() << (scene) << " at " << (s).size.x << "x" << (s).size.y << ", " << (s).scale \
                                    << "%" << ((s).banner ? ", under a banner" : ""))

TEST_F(FingerUiFit, BeforeTheRunTitleStartHintAndShopLieApartOnEveryShape) {
    ASSERT_TRUE(GlyphAtlas::instance().fontsAvailable());
    const std::vector<std::string> common{"TopBar", "Back", "Face", "Score", "Mode", "StartButton", "Hint"};
    for (const char* scene : {"FlyMod", "Crush Mod"})
        for (const test::FitShape& s : test::fitShapes()) {
            SHAPE_TRACE(scene, s);
            openAt(scene, s.size, s.scale, s.banner);
            std::vector<std::string> shown = common;
            if (std::string(scene) == "Crush Mod") shown.push_back("Shop");
            expectApartAndFitting(shown);
        }
}

// The notice the shop raises without coins stands over the shop or the hint, but clear of the face
// and the score.
TEST_F(FingerUiFit, TheLowCoinsNoticeFitsBesideTheFaceAndScore) {
    for (const test::FitShape& s : test::fitShapes()) {
        SHAPE_TRACE("Crush Mod", s);
        openAt("Crush Mod", s.size, s.scale, s.banner);
        press("Shop/Add");
        ASSERT_TRUE(at("LowCoins").activeInHierarchy()) << "a buy without coins shows the notice";
        expectApartAndFitting({"TopBar", "Back", "Face", "Score", "LowCoins"});
    }
}

// At the end of a run the game-over panel slides in; the face (hurt, then shaking) and the score
// stay in view beside it.
TEST_F(FingerUiFit, TheGameOverPanelLeavesTheFaceAndScoreInView) {
    for (const char* scene : {"FlyMod", "Crush Mod"})
        for (const test::FitShape& s : test::fitShapes()) {
            SHAPE_TRACE(scene, s);
            openAt(scene, s.size, s.scale, s.banner);
            press("StartButton");
            ASSERT_FALSE(at("StartButton").activeInHierarchy());
            ASSERT_NE(UIManager::Instance.get(), nullptr);
            UIManager::Instance->Die();
            run(UIManager::kGameOverFaceDelay + 1);
            expectApartAndFitting({"TopBar", "Back", "Face", "Score", "GameOver"});
        }
}

}  // namespace
