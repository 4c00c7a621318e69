// The level HUD's panels on the game's last level, whose win panel reads GAME COMPLETE over a MENU
// button beside HOME: at each screen shape and UI scale players meet, with and without the advert
// banner, each panel's card lies on the screen, its labels inside their rectangles and its
// buttons apart.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "LevelsFixture.h"
#include "levels/actors/EnemyScript.h"
#include "levels/flow/InGameUI.h"
#include "platform/render/GlyphAtlas.h"
#include "platform/services/AppServices.h"
#include "platform/services/ads/AdProvider.h"
#include "platform/services/ads/Advertising.h"
#include "platform/ui/UiText.h"
#include "shell/menu/LevelButtons.h"
#include "support/UiFit.h"

using namespace sy;

namespace {

// A banner is ready the moment the level asks for one.
struct ReadyBanner : AdProvider {
    std::string name() const override { return "ready"; }
    void initialize() override {}
    void update(float) override {}
    bool ready(AdFormat f) const override { return f == AdFormat::Banner; }
    bool take(AdFormat) override { return true; }
    void finished(AdFormat) override {}
    float rewardedLength() const override { return 1; }
};

struct HudPanelFit : test::LevelsTest {
    void TearDown() override {
        advertising().setProvider(makeAdProvider("none"));
        LevelsTest::TearDown();
    }
};

TEST_F(HudPanelFit, TheLastLevelsPanelsFitEveryShapeAndScale) {
    ASSERT_TRUE(GlyphAtlas::instance().fontsAvailable());
    const auto levels = LevelButtons::levelScenes();
    ASSERT_FALSE(levels.empty());
    for (const Vec2 screen : {Vec2(1280, 720), Vec2(1920, 1080), Vec2(1024, 768), Vec2(720, 1280)})
        for (const int scale : {80, 100, 120})
            for (const bool banner : {false, true}) {
                SCOPED_TRACE(testing::Message() << screen.x << "x" << screen.y << " at " << scale << "%"
                                                << (banner ? ", under a banner" : ""));
                appServices().setScreenSize(int(screen.x), int(screen.y));
                store.setInt("sy.ui.scale", scale);
                advertising().setProvider(banner ? std::make_unique<ReadyBanner>() : makeAdProvider("none"));
                advertising().showBanner(BannerPosition::Top, BannerType::Smart);
                open(levels.back());
                frames(5);
                ASSERT_EQ(advertising().bannerOnScreen(), banner);
                for (EnemyScript* e : engine.findAll<EnemyScript>()) e->IsDead = true, e->forCount = true;
                run(InGameUI::kWinDelay + 0.5);
                SceneObject* label = find("HUD(Clone)/Won/Card/Next/Label");
                ASSERT_TRUE(label && label->activeInHierarchy()) << "the level is won";
                EXPECT_EQ(label->get<UiText>()->text, InGameUI::kLastLevelNext);
                for (const char* shown : {"Won", "Lost", "Paused"}) {
                    SCOPED_TRACE(shown);
                    for (const char* p : {"Won", "Lost", "Paused"}) find(std::string("HUD(Clone)/") + p)->setActive(p == shown);
                    frames(1);
                    SceneObject& card = *find(std::string("HUD(Clone)/") + shown + "/Card");
                    UiRectNow r;
                    ASSERT_TRUE(uiRectNow(card, r));
                    EXPECT_TRUE(test::uiBox(r).within(screen))
                        << "the card leaves the screen: " << r.screenMin.x << " .. " << r.screenMax.x;
                    test::expectPanelFits(card, screen);
                }
            }
}

}  // namespace
