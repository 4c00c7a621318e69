// The sandbox's bars and panels as the game loads them, at each screen shape and UI scale players
// meet: the top bar's captions keep inside their buttons and the buttons apart, and each panel
// (pickers, shops, settings, the welcome tip) stays on the screen with its texts inside.
#include <gtest/gtest.h>

#include "platform/render/GlyphAtlas.h"
#include "platform/services/AppServices.h"
#include "support/GameFixture.h"
#include "support/UiFit.h"

using namespace sy;

namespace {

using SandboxUiFit = test::GameTest;

TEST_F(SandboxUiFit, BarsAndPanelsFitEveryShapeAndScale) {
    ASSERT_TRUE(GlyphAtlas::instance().fontsAvailable());
    store.setInt("First Time", 1);
    const std::vector<std::string> panels{"Items", "Animals", "People", "Grounds", "ShopItems", "ShopHeroes", "Settings", "Tip"};
    for (const Vec2 screen : {Vec2(1280, 720), Vec2(1024, 768), Vec2(1920, 1080)})
        for (const int scale : {80, 100, 120}) {
            SCOPED_TRACE(testing::Message() << screen.x << "x" << screen.y << " at " << scale << "%");
            appServices().setScreenSize(int(screen.x), int(screen.y));
            store.setInt("sy.ui.scale", scale);
            open("Main");
            frames(2);
            SceneObject* canvas = find("Canvas");
            ASSERT_NE(canvas, nullptr);
            for (const std::string& p : panels) find("Canvas/" + p)->setActive(false);
            // The bars alone: every button of the canvas apart and on screen, captions inside.
            test::expectPanelFits(*canvas, screen);
            for (const std::string& shown : panels) {
                SCOPED_TRACE(shown);
                SceneObject* panel = find("Canvas/" + shown);
                ASSERT_NE(panel, nullptr);
                panel->setActive(true);
                frames(1);
                UiRectNow r;
                ASSERT_TRUE(uiRectNow(*panel, r));
                EXPECT_TRUE(test::uiBox(r).within(screen)) << shown << " leaves the screen";
                test::expectPanelFits(*panel, screen);
                panel->setActive(false);
            }
        }
}

}  // namespace
