// The shipped menu's panels at each screen shape and UI scale players meet: every label's text
// lies inside its rectangle (as it is drawn, shrunk where the label shrinks to fit), no two
// buttons overlap, every button and card is on the screen, and the title and subtitle stay clear of what
// sits below them.
#include <gtest/gtest.h>

#include <filesystem>

#include "shell/UiFixture.h"
#include "app/Game.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/AudioTypes.h"
#include "platform/render/GlyphAtlas.h"
#include "platform/render/Sprite.h"
#include "platform/render/animation/AnimationTypes.h"
#include "platform/services/promo/Promotion.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/UiText.h"

using namespace sy;
namespace fs = std::filesystem;

namespace {

struct Box {
    Vec2 lo, hi;
    bool overlaps(const Box& o) const { return lo.x < o.hi.x && o.lo.x < hi.x && lo.y < o.hi.y && o.lo.y < hi.y; }
};

struct MenuFit : test::UiFixture {
    Promotion promo;  // none fetched: no pop-up over the menu

    MenuFit() { withRenderer = false; }

    void SetUp() override {
        UiFixture::SetUp();
        registerAllTypes();
        const fs::path real = STICKYARD_SOURCE_ASSETS;
        for (const char* dir : {"sprites", "templates", "data", "sounds", "animations"})
            if (fs::exists(real / dir)) fs::create_directory_symlink(real / dir, root / dir);
        fs::create_directories(root / "scenes");
        fs::create_symlink(real / "scenes" / "MainMenu.json", root / "scenes" / "MainMenu.json");
        std::vector<std::string> build{"MainMenu"};
        for (int n = 1; n <= 60; ++n) {
            build.push_back("Level" + std::to_string(n));
            write("scenes/" + build.back() + ".json", R"({"objects": []})");
        }
        build.push_back("Main");
        setBuildList(build);
        registerSpriteAssets(assets);
        registerAudioAssets(assets);
        registerAnimationAssets(assets);
        Promotion::install(&promo);
        appServices().setHeadless(true);
    }
    void TearDown() override {
        engine.reset();
        Promotion::install(nullptr);
        UiFixture::TearDown();
    }

    SceneObject& at(const std::string& path) {
        SceneObject* o = scene().find(path);
        if (!o) ADD_FAILURE() << "no " << path;
        return o ? *o : scene().root(0)->root();
    }
    static std::string pathOf(const SceneObject& o) {
        std::string p = o.name();
        for (const SceneObject* up = o.parent(); up; up = up->parent()) p = up->name() + "/" + p;
        return p;
    }
    static void collect(SceneObject& o, std::vector<SceneObject*>& out) {
        if (!o.activeInHierarchy()) return;
        out.push_back(&o);
        for (size_t i = 0; i < o.childCount(); ++i) collect(*o.child(i), out);
    }
    static Box screenBox(const UiRectNow& r) { return {r.screenMin, r.screenMax}; }

    // Checks what the panel shows now against the screen of the given size.
    void checkPanel(SceneObject& panel, Vec2 screen) {
        std::vector<SceneObject*> objects;
        collect(panel, objects);
        std::vector<std::pair<const SceneObject*, Box>> buttons;
        for (SceneObject* o : objects) {
            UiRectNow r;
            if (!uiRectNow(*o, r)) continue;
            if (const UiText* t = o->get<UiText>(); t && t->isActiveAndEnabled() && !t->text.empty()) {
                const float ppu = (r.screenMax.x - r.screenMin.x) / r.size.x;
                const Vec2 block = t->shownBlockSize(r.size, ppu);
                EXPECT_TRUE(block.x <= r.size.x + 0.5f && block.y <= r.size.y + 0.5f)
                    << pathOf(*o) << " \"" << t->text << "\": text " << block.x << " x " << block.y
                    << " in a rectangle of " << r.size.x << " x " << r.size.y;
            }
            if (const Button* b = o->get<Button>(); b && b->isActiveAndEnabled()) {
                const Box box = screenBox(r);
                EXPECT_TRUE(box.lo.x >= -0.5f && box.lo.y >= -0.5f && box.hi.x <= screen.x + 0.5f &&
                            box.hi.y <= screen.y + 0.5f)
                    << pathOf(*o) << " leaves the screen";
                for (const auto& [other, otherBox] : buttons)
                    EXPECT_FALSE(box.overlaps(otherBox)) << pathOf(*o) << " overlaps " << pathOf(*other);
                buttons.emplace_back(o, box);
            }
        }
        // The panel's own pictures (cards, boxes, the preview) lie on the screen and apart; the
        // backdrop fills the screen and a glow sits behind its icon on purpose.
        std::vector<std::pair<const SceneObject*, Box>> pictures;
        for (size_t i = 0; i < panel.childCount(); ++i) {
            const SceneObject& o = *panel.child(i);
            UiRectNow r;
            if (!o.activeInHierarchy() || !o.get<UiImage>() || o.name() == "Backdrop" ||
                o.name().find("Glow") != std::string::npos || !uiRectNow(o, r))
                continue;
            const Box box = screenBox(r);
            EXPECT_TRUE(box.lo.x >= -0.5f && box.lo.y >= -0.5f && box.hi.x <= screen.x + 0.5f &&
                        box.hi.y <= screen.y + 0.5f)
                << pathOf(o) << " leaves the screen";
            for (const auto& [other, otherBox] : pictures)
                EXPECT_FALSE(box.overlaps(otherBox)) << pathOf(o) << " overlaps " << pathOf(*other);
            pictures.emplace_back(&o, box);
        }
    }
};

TEST_F(MenuFit, LabelsKeepToTheirRectanglesAndButtonsApartAtEveryShapeAndScale) {
    ASSERT_TRUE(GlyphAtlas::instance().fontsAvailable());
    const std::vector<std::string> panels{"Canvas/MenuUi",      "Canvas/LevelSelection", "Canvas/SkinPanel",
                                          "Canvas/ShopPanel",   "Canvas/SettingsPanel",  "Canvas/ExitPanel",
                                          "Canvas/LoadingPanel"};
    for (const Vec2 screen : {Vec2(1280, 720), Vec2(1024, 768), Vec2(1920, 1080)})
        for (const int scale : {80, 100, 120}) {
            SCOPED_TRACE(testing::Message() << screen.x << "x" << screen.y << " at " << scale << "%");
            appServices().setScreenSize(int(screen.x), int(screen.y));
            store.setInt("sy.ui.scale", scale);
            ASSERT_TRUE(engine->loadSceneNow("MainMenu")) << engine->loadHistory().back()->error;
            frames(2);
            for (const std::string& shown : panels) {
                SCOPED_TRACE(shown);
                for (const std::string& p : panels) at(p).setActive(p == shown);
                frames(2);
                checkPanel(at(shown), screen);
            }
        }
}

// The title and subtitle are read first: nothing below them may cover them, on a wide screen at a
// large UI scale (little height) as on a 4:3 one (little width).
TEST_F(MenuFit, TitleAndSubtitleStayClearOfTheMenuBelowThem) {
    for (const Vec2 screen : {Vec2(1280, 720), Vec2(1024, 768), Vec2(1920, 1080)})
        for (const int scale : {80, 100, 120}) {
            SCOPED_TRACE(testing::Message() << screen.x << "x" << screen.y << " at " << scale << "%");
            appServices().setScreenSize(int(screen.x), int(screen.y));
            store.setInt("sy.ui.scale", scale);
            ASSERT_TRUE(engine->loadSceneNow("MainMenu")) << engine->loadHistory().back()->error;
            frames(2);
            for (const char* top : {"Title", "Subtitle"}) {
                UiRectNow t;
                ASSERT_TRUE(uiRectNow(at(std::string("Canvas/MenuUi/") + top), t));
                for (const char* below : {"PlayButton", "Showcase", "Coins", "PromoIcon", "SandboxHeader"}) {
                    UiRectNow b;
                    ASSERT_TRUE(uiRectNow(at(std::string("Canvas/MenuUi/") + below), b));
                    EXPECT_FALSE(screenBox(t).overlaps(screenBox(b))) << top << " under " << below;
                }
            }
        }
}

}  // namespace
