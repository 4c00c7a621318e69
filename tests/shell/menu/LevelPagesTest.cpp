// The shipped level selection with a build of sixty levels: every button fits on the screen and
// clear of the title and the bottom bar at each screen shape (desktop windows and phones held
// upright) and UI scale, with and without the advert banner, the grid turns into
// pages where it must (arrows, swipes, the wheel, a pad's shoulders and its focus ring), and the
// locks follow the stored progress and the carrier's test switch.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "shell/menu/ShippedMenuFixture.h"
#include "app/Game.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/AudioTypes.h"
#include "platform/render/Sprite.h"
#include "platform/render/animation/AnimationTypes.h"
#include "platform/services/ads/Advertising.h"
#include "platform/services/promo/Promotion.h"
#include "platform/ui/UiText.h"
#include "shell/ItemChange.h"
#include "shell/menu/LevelButtons.h"
#include "shell/menu/MainMenu.h"
#include "support/UiFit.h"

using namespace sy;

namespace {

constexpr int kLevels = 60;

struct Box {
    Vec2 lo, hi;
    bool overlaps(const Box& o) const { return lo.x < o.hi.x && o.lo.x < hi.x && lo.y < o.hi.y && o.lo.y < hi.y; }
};

struct LevelPages : test::ShippedMenuFixture {
    // The menu on a screen of this size and UI scale, with the level selection open (and the
    // banner it asks for over the top when one is ready).
    void openAt(int width, int height, int scale = 100, bool banner = false) {
        appServices().setScreenSize(width, height);
        store.setInt("sy.ui.scale", scale);
        advertising().setProvider(banner ? std::make_unique<test::ReadyBanner>() : makeAdProvider("none"));
        ASSERT_TRUE(engine->loadSceneNow("MainMenu")) << engine->loadHistory().back()->error;
        frames(2);
        tap(at("Canvas/MenuUi/PlayButton"));
        ASSERT_TRUE(at("Canvas/LevelSelection").activeInHierarchy());
        ASSERT_EQ(advertising().bannerOnScreen(), banner);
    }
    SceneObject& level(int n) { return at("Canvas/LevelSelection/Grid/Level" + std::to_string(n)); }
    LevelButtons& grid() { return *at("Canvas/LevelSelection/Grid").get<LevelButtons>(); }
    bool shown(const std::string& path) { return at(path).activeInHierarchy(); }
    bool opened(int n) { return level(n).get<Button>()->interactable; }
    bool padlocked(int n) { return level(n).findChild("Lock")->activeSelf(); }
    Box box(const SceneObject& o) {
        Vec2 c[4];
        o.get<UiRect>()->screenCorners(c);
        return {glm::min(c[0], c[2]), glm::max(c[0], c[2])};
    }
    std::vector<int> levelsInView() {
        std::vector<int> seen;
        for (int n = 1; n <= kLevels; ++n)
            if (level(n).activeInHierarchy()) seen.push_back(n);
        return seen;
    }
    int pageLabelPage() {
        const std::string t = at("Canvas/LevelSelection/PageLabel").get<UiText>()->text;
        return std::stoi(t.substr(0, t.find(' ')));
    }
    void script(std::function<void(Input&)> f, int inFrames = 1) {
        scripted.byFrame[engine->clock().frameCount + inFrames].push_back(std::move(f));
    }
    void pad(PadButton b) {
        script([b](Input& in) { in.padButtonPress(b); });
        script([b](Input& in) { in.padButtonRelease(b); }, 2);
        frames(3);
    }
};

// Every level is on exactly one page; what a page shows lies on the screen, between the title
// and the bottom bar, clear of the arrows and of each other, and is big enough to tap. The title
// and the bottom bar lie on the screen too. Sixty levels fill one page of a desktop window at
// 100 %; an upright screen and a large UI scale need pages.
TEST_F(LevelPages, SixtyLevelsFitEveryScreenShapeAndUiScale) {
    std::vector<test::FitShape> shapes = test::fitShapes();
    shapes.push_back({Vec2(800, 600), 120, false});
    for (const test::FitShape& s : shapes) {
        SCOPED_TRACE(testing::Message() << s);
        const int width = int(s.size.x), height = int(s.size.y);
        openAt(width, height, s.scale, s.banner);
        const bool onePage = grid().pageCount() == 1;
        if (!s.upright() && s.scale == 100 && !s.banner) {
            EXPECT_TRUE(onePage) << grid().pageCount() << " pages";
        }
        if (s.upright() || s.scale == 120) {
            EXPECT_FALSE(onePage);
        }
        if (s.upright()) {
            EXPECT_GE(grid().columns(), 3) << "the arrows below the grid leave it its width";
        }
        EXPECT_EQ(shown("Canvas/LevelSelection/NextPage"), !onePage);
        EXPECT_EQ(shown("Canvas/LevelSelection/PreviousPage"), !onePage);
        EXPECT_EQ(shown("Canvas/LevelSelection/PageLabel"), !onePage);
        const Box title = box(at("Canvas/LevelSelection/Title"));
        const Box back = box(at("Canvas/LevelSelection/BackButton"));
        EXPECT_TRUE(title.lo.x >= 0 && title.hi.x <= float(width)) << "the title is cut off: " << title.lo.x << " .. "
                                                                      << title.hi.x;
        std::vector<Box> furniture{back, box(at("Canvas/LevelSelection/InfiniteButton"))};
        if (!onePage)
            for (const char* o : {"NextPage", "PreviousPage", "PageLabel"})
                furniture.push_back(box(at(std::string("Canvas/LevelSelection/") + o)));
        std::multiset<int> seen;
        for (int p = 0; p < grid().pageCount(); ++p) {
            if (p > 0) tap(at("Canvas/LevelSelection/NextPage"));
            ASSERT_EQ(grid().page(), p);
            if (!onePage) {
                EXPECT_EQ(pageLabelPage(), p + 1);
            }
            std::vector<Box> buttons;
            for (int n : levelsInView()) {
                seen.insert(n);
                const Box b = box(level(n));
                EXPECT_GE(b.lo.x, 0) << n;
                EXPECT_LE(b.hi.x, float(width)) << n;
                EXPECT_LE(b.hi.y, title.lo.y + 1) << n << " under the title";
                EXPECT_GE(b.lo.y, back.hi.y) << n << " over the bottom bar";
                EXPECT_GE(b.hi.x - b.lo.x, 40) << n << " too small to tap";
                for (const Box& f : furniture) EXPECT_FALSE(b.overlaps(f)) << n;
                for (const Box& other : buttons) EXPECT_FALSE(b.overlaps(other)) << n;
                buttons.push_back(b);
            }
        }
        for (const Box& f : furniture) {
            EXPECT_TRUE(f.lo.x >= 0 && f.lo.y >= 0 && f.hi.x <= float(width) && f.hi.y <= float(height))
                << "bottom bar and arrows on the screen";
            for (const Box& g : furniture)
                if (&f != &g) {
                    EXPECT_FALSE(f.overlaps(g)) << "bottom bar and arrows";
                }
        }
        EXPECT_EQ(seen.size(), size_t(kLevels));
        for (int n = 1; n <= kLevels; ++n) EXPECT_EQ(seen.count(n), 1u) << n;
        if (!onePage) {
            tap(at("Canvas/LevelSelection/NextPage"));
            EXPECT_EQ(grid().page(), 0) << "the last page's arrow goes round to the first";
            tap(at("Canvas/LevelSelection/PreviousPage"));
            EXPECT_EQ(grid().page(), grid().pageCount() - 1);
        }
    }
}

TEST_F(LevelPages, SwipesTheWheelAndAPadTurnThePages) {
    openAt(1024, 768, 120);
    ASSERT_GT(grid().pageCount(), 1);
    const Box g = box(at("Canvas/LevelSelection/Grid"));
    const Vec2 mid = (g.lo + g.hi) * 0.5f;
    const float cell = (box(level(2)).lo.x - box(level(1)).lo.x);
    auto swipe = [&](float dx, float dy) {
        script([=](Input& in) { in.pointerPress(mid); });
        script([=](Input& in) { in.pointerMove(mid + Vec2{dx / 2, dy / 2}); }, 2);
        script([=](Input& in) { in.pointerRelease(mid + Vec2{dx, dy}); }, 3);
        frames(4);
    };
    const size_t loads = engine->loadHistory().size();
    swipe(-1.2f * cell, 10);
    EXPECT_EQ(grid().page(), 1) << "a swipe to the left shows the next page";
    swipe(1.2f * cell, -10);
    EXPECT_EQ(grid().page(), 0);
    swipe(-0.6f * cell, 0);
    EXPECT_EQ(grid().page(), 0) << "a drag shorter than a cell turns nothing";
    swipe(-1.2f * cell, -1.2f * cell);
    EXPECT_EQ(grid().page(), 0) << "nor does a slanted one";
    EXPECT_EQ(engine->loadHistory().size(), loads) << "no swipe opened a level";

    script([](Input& in) { in.wheelScroll(-1); });
    frames(2);
    EXPECT_EQ(grid().page(), 1) << "the wheel turned down";
    script([](Input& in) { in.wheelScroll(1); });
    frames(2);
    EXPECT_EQ(grid().page(), 0);

    pad(PadButton::RightShoulder);
    EXPECT_EQ(grid().page(), 1);
    pad(PadButton::LeftShoulder);
    EXPECT_EQ(grid().page(), 0);

    // The focus ring walks right along the top row to the next-page arrow; A turns the page and
    // the focus stays on the arrow for the next press.
    SceneObject* arrow = &at("Canvas/LevelSelection/NextPage");
    pad(PadButton::DpadRight);
    EXPECT_EQ(ui->padFocusObject(), &level(1)) << "the focus starts on the first level";
    for (int i = 0; i < 12 && ui->padFocusObject() != arrow; ++i) pad(PadButton::DpadRight);
    ASSERT_EQ(ui->padFocusObject(), arrow);
    pad(PadButton::A);
    EXPECT_EQ(grid().page(), 1);
    pad(PadButton::A);
    EXPECT_EQ(grid().page(), 0);
    EXPECT_EQ(ui->padFocusObject(), arrow);
}

TEST_F(LevelPages, ANewScreenShapeLaysTheGridOutAgainKeepingThePageInView) {
    openAt(1024, 768, 120);
    const int pages = grid().pageCount();
    ASSERT_GT(pages, 1);
    tap(at("Canvas/LevelSelection/NextPage"));
    const int first = levelsInView().front();
    appServices().setScreenSize(800, 600);  // fewer buttons a page: the page holding `first` shows
    frames(2);
    EXPECT_GE(grid().pageCount(), pages);
    const auto view = levelsInView();
    EXPECT_TRUE(std::find(view.begin(), view.end(), first) != view.end()) << first;
    appServices().setScreenSize(1280, 720);
    store.setInt("sy.ui.scale", 100);
    frames(2);
    EXPECT_EQ(grid().pageCount(), 1);
    EXPECT_EQ(levelsInView().size(), size_t(kLevels));
    EXPECT_FALSE(shown("Canvas/LevelSelection/NextPage"));
}

// Each level opens when the one before it is won, on every page; the selection opens on the page
// of the furthest open level, and the carrier's test switch opens all sixty.
TEST_F(LevelPages, LocksFollowTheStoredProgressAndTheTestSwitchOpensAllSixty) {
    for (int n = 1; n <= 44; ++n) store.setInt("Level" + std::to_string(n), 1);
    openAt(1024, 768, 120);
    ASSERT_GT(grid().pageCount(), 1);
    EXPECT_TRUE(level(45).activeInHierarchy()) << "opens on the page of level 45";
    for (int p = 0; p < grid().pageCount(); ++p) {
        for (int n : levelsInView()) {
            EXPECT_EQ(opened(n), n <= 45) << n;
            EXPECT_EQ(padlocked(n), n > 45) << n;
        }
        tap(at("Canvas/LevelSelection/NextPage"));
    }
    tap(level(45));
    EXPECT_EQ(scene().name(), "Level45");

    // The test switch: a carrier with it on (as the skin screen brings in a new one) writes the
    // level keys before its first frame, and every button is open on the next showing.
    ASSERT_TRUE(engine->loadSceneNow("MainMenu"));
    ASSERT_TRUE(ItemChange::Instance);
    engine->destroy(ItemChange::Instance->object());
    assets.templateRoot("skins/Set0")->get<ItemChange>()->Test = true;
    frames(1);
    openAt(1280, 720);
    EXPECT_EQ(store.getInt("Level59"), 1);
    EXPECT_FALSE(store.hasKey("Level60"));
    for (int n = 1; n <= kLevels; ++n) {
        EXPECT_TRUE(opened(n)) << n;
        EXPECT_FALSE(padlocked(n)) << n;
    }
    assets.templateRoot("skins/Set0")->get<ItemChange>()->Test = false;
}

}  // namespace
