// The level HUD's panels at each screen shape and UI scale players meet (support/UiFit.h), with
// and without the advert banner: on the game's last level, whose win panel reads GAME COMPLETE
// over a MENU button beside HOME, on the first, which shows its throwing hint, and in the
// infinite mode, whose HUD adds the round and best boxes to the top bar and reads ROUND CLEARED
// and RUN OVER on its cards. The top bar, the hint and the weapon buttons lie on the screen and
// apart, each card lies on the screen, its labels inside their rectangles and its buttons apart.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "LevelsFixture.h"
#include "levels/actors/EnemyScript.h"
#include "levels/flow/InGameUI.h"
#include "levels/infinite/InfiniteRun.h"
#include "platform/render/GlyphAtlas.h"
#include "platform/services/AppServices.h"
#include "platform/services/ads/AdProvider.h"
#include "platform/services/ads/Advertising.h"
#include "platform/ui/UiText.h"
#include "shell/menu/LevelButtons.h"
#include "support/UiFit.h"

using namespace sy;

namespace {

struct HudPanelFit : test::LevelsTest {
    void SetUp() override {
        LevelsTest::SetUp();
        InfiniteRun::current() = {};
    }
    void TearDown() override {
        advertising().setProvider(makeAdProvider("none"));
        LevelsTest::TearDown();
    }

    void openAt(const std::string& scene, const test::FitShape& s) {
        appServices().setScreenSize(int(s.size.x), int(s.size.y));
        store.setInt("sy.ui.scale", s.scale);
        advertising().setProvider(s.banner ? std::make_unique<test::ReadyBanner>() : makeAdProvider("none"));
        advertising().showBanner(BannerPosition::Top, BannerType::Smart);
        open(scene);
        frames(5);
        ASSERT_EQ(advertising().bannerOnScreen(), s.banner);
    }
    // Each of the HUD's panels shown alone: the play panel's boxes and buttons on the screen
    // and apart, each card on the screen with what it holds fitting.
    void expectPanelsFit(Vec2 screen) {
        const char* panels[] = {"Play", "Won", "Lost", "Paused"};
        for (const char* shown : panels) {
            SCOPED_TRACE(shown);
            for (const char* p : panels) find(std::string("HUD(Clone)/") + p)->setActive(p == std::string(shown));
            frames(1);
            SceneObject& panel = *find(std::string("HUD(Clone)/") + shown);
            if (std::string(shown) != "Play") {
                SceneObject& card = *find(std::string("HUD(Clone)/") + shown + "/Card");
                UiRectNow r;
                ASSERT_TRUE(uiRectNow(card, r));
                EXPECT_TRUE(test::uiBox(r).within(screen))
                    << "the card leaves the screen: " << r.screenMin.x << " .. " << r.screenMax.x;
                test::expectPanelFits(card, screen);
            } else {
                test::expectPanelFits(panel, screen);
            }
        }
    }
};

TEST_F(HudPanelFit, TheLastLevelsPanelsFitEveryShapeAndScale) {
    ASSERT_TRUE(GlyphAtlas::instance().fontsAvailable());
    const auto levels = LevelButtons::levelScenes();
    ASSERT_FALSE(levels.empty());
    for (const test::FitShape& s : test::fitShapes()) {
        SCOPED_TRACE(testing::Message() << s);
        openAt(levels.back(), s);
        for (EnemyScript* e : engine.findAll<EnemyScript>()) e->IsDead = true, e->forCount = true;
        run(InGameUI::kWinDelay + 0.5);
        SceneObject* label = find("HUD(Clone)/Won/Card/Next/Label");
        ASSERT_TRUE(label && label->activeInHierarchy()) << "the level is won";
        EXPECT_EQ(label->get<UiText>()->text, InGameUI::kLastLevelNext);
        expectPanelsFit(s.size);
    }
}

// The first level shows its throwing hint across the middle of the screen, and its number (as
// large as a two-digit one) clear of the enemies and coins counters.
TEST_F(HudPanelFit, TheFirstLevelsHintAndNumberFitEveryShapeAndScale) {
    const auto levels = LevelButtons::levelScenes();
    ASSERT_FALSE(levels.empty());
    for (const test::FitShape& s : test::fitShapes()) {
        SCOPED_TRACE(testing::Message() << s);
        openAt(levels.front(), s);
        ASSERT_TRUE(find("HUD(Clone)/Play/Hint")->activeInHierarchy()) << "the first level shows its hint";
        test::expectPanelFits(*find("HUD(Clone)/Play"), s.size);
        SceneObject& number = *find("HUD(Clone)/Play/LevelNumber");
        number.get<UiText>()->setText("60");
        frames(1);
        UiRectNow n;
        ASSERT_TRUE(uiRectNow(number, n));
        const float ppu = (n.screenMax.x - n.screenMin.x) / n.size.x;
        const Vec2 half = number.get<UiText>()->shownBlockSize(n.size, ppu) * ppu * 0.5f;
        const Vec2 mid = (n.screenMin + n.screenMax) * 0.5f;
        const test::UiBox digits{mid - half, mid + half};
        for (const char* counter : {"EnemiesBox", "CoinsBox"}) {
            UiRectNow c;
            ASSERT_TRUE(uiRectNow(*find(std::string("HUD(Clone)/Play/") + counter), c));
            EXPECT_FALSE(digits.overlaps(test::uiBox(c))) << "the level number is over the " << counter;
        }
    }
}

TEST_F(HudPanelFit, TheInfiniteModesPanelsFitEveryShapeAndScale) {
    ASSERT_TRUE(GlyphAtlas::instance().fontsAvailable());
    for (const test::FitShape& s : test::fitShapes()) {
        SCOPED_TRACE(testing::Message() << s);
        openAt("InfiniteMode", s);
        ASSERT_TRUE(find("HUD(Clone)/Play/RoundBox") && find("HUD(Clone)/Play/BestBox"));
        expectPanelsFit(s.size);
    }
}

}  // namespace
