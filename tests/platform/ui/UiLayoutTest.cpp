#include <cmath>

#include "UiTestSupport.h"
#include "platform/core/Json.h"
#include "platform/core/Reflect.h"
#include "platform/render/animation/AnimatedColor.h"
#include "platform/services/DisplaySettings.h"
#include "platform/services/Settings.h"
#include "platform/ui/UiGroup.h"

namespace sy::test {

void UiProbe::reflect(TypeBuilder<UiProbe>& t) {
    t.op("Hit", &UiProbe::Hit);
    t.op("Value", &UiProbe::Value);
}
void registerUiProbe() { registerType<UiProbe>("UiProbe"); }

namespace {

using UiLayout = UiWorld;

TEST_F(UiLayout, AnchoredRectanglesAtTheReferenceResolution) {
    SceneObject& button = rect("Button", *canvasObject, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 64}, {0, -100});
    SceneObject& bar = rect("Bar", *canvasObject, {0, 1}, {1, 1}, {-40, 80}, {0, 0}, {0.5f, 1});
    SceneObject& panel = rect("Panel", *canvasObject, {0, 0}, {1, 1}, {0, 0});
    SceneObject& corner = rect("Corner", panel, {1, 0}, {1, 0}, {100, 50}, {-10, 10}, {1, 0});
    SceneObject& plain = engine.createObject("NoRect", &bar);  // no UiRect: fills its parent
    plain.add<UiImage>();

    expectCorners(*button.get<UiRect>(), {540, 228}, {740, 292});
    expectCorners(*bar.get<UiRect>(), {20, 640}, {1260, 720});
    expectCorners(*panel.get<UiRect>(), {0, 0}, {1280, 720});
    expectCorners(*corner.get<UiRect>(), {1170, 10}, {1270, 60});
    EXPECT_EQ(uiElementsUnder({30, 650}).size(), 1u);  // the bar's plain child
    EXPECT_TRUE(uiElementsUnder({10, 650}).empty());
}

TEST_F(UiLayout, CanvasScalesWithTheScreenByWidthHeightOrBoth) {
    struct Case {
        int w, h;
        float match, scale;
    } cases[] = {
        {1280, 720, 0.5f, 1}, {2560, 1440, 0.5f, 2}, {640, 360, 0, 0.5f},
        {1280, 1440, 0, 1},   {1280, 1440, 1, 2},    {1280, 1440, 0.5f, std::sqrt(2.0f)},
    };
    SceneObject& button = rect("Button", *canvasObject, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 64}, {0, -100});
    SceneObject& corner = rect("Corner", *canvasObject, {1, 1}, {1, 1}, {100, 50}, {0, 0}, {1, 1});
    for (const Case& c : cases) {
        appServices().setScreenSize(c.w, c.h);
        canvas->matchWidthOrHeight = c.match;
        EXPECT_NEAR(canvas->scaleFactor(float(c.w), float(c.h)), c.scale, 1e-4) << c.w << "x" << c.h;
        const Vec2 centre{c.w / 2.0f, c.h / 2.0f};
        expectCorners(*button.get<UiRect>(), centre + Vec2(-100, -132) * c.scale, centre + Vec2(100, -68) * c.scale);
        expectCorners(*corner.get<UiRect>(), Vec2(float(c.w), float(c.h)) - Vec2(100, 50) * c.scale,
                      {float(c.w), float(c.h)});
    }
}

// The stored UI scale multiplies every screen canvas's scale factor from the next layout on: the
// canvas holds fewer units, so anchored corners stay at the screen's edges while everything
// grows about its anchor. Values between or beyond the steps read as the nearest one.
TEST_F(UiLayout, TheUiScaleSettingReachesTheLayoutAtOnce) {
    Settings store;
    Settings::install(&store);
    SceneObject& button = rect("Button", *canvasObject, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 64}, {0, -100});
    SceneObject& corner = rect("Corner", *canvasObject, {1, 1}, {1, 1}, {100, 50}, {0, 0}, {1, 1});
    SceneObject& full = rect("Full", *canvasObject, {0, 0}, {1, 1}, {0, 0});
    struct Case {
        int stored;
        float scale;
    } cases[] = {{100, 1}, {120, 1.2f}, {80, 0.8f}, {112, 1.1f}, {500, 1.2f}, {-3, 0.8f}};
    for (const Case& c : cases) {
        store.setInt(uiKeys::scale, c.stored);
        expectCorners(*button.get<UiRect>(), Vec2(640, 360) + Vec2(-100, -132) * c.scale, Vec2(640, 360) + Vec2(100, -68) * c.scale);
        expectCorners(*corner.get<UiRect>(), Vec2(1280, 720) - Vec2(100, 50) * c.scale, {1280, 720});
        expectCorners(*full.get<UiRect>(), {0, 0}, {1280, 720});
    }
    setUiScalePercent(104);
    EXPECT_EQ(store.getInt(uiKeys::scale), 100) << "stored as the nearest step";
    EXPECT_EQ(uiScaleStep(100, +1), 110);
    EXPECT_EQ(uiScaleStep(120, +1), 120);
    EXPECT_EQ(uiScaleStep(80, -1), 80);
    Settings::install(nullptr);
}

TEST_F(UiLayout, ScaleAndRotationTurnTheRectangleAboutItsPivot) {
    SceneObject& box = rect("Box", *canvasObject, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 20});
    box.add<UiImage>();
    EXPECT_TRUE(uiElementsUnder({640, 705}).empty());
    box.setLocalEulerAngles({0, 0, 90});  // now 20 wide and 100 tall
    EXPECT_EQ(uiElementsUnder({640, 405}).size(), 1u);
    EXPECT_TRUE(uiElementsUnder({680, 360}).empty());
    box.setLocalEulerAngles({0, 0, 0});
    box.setLocalScale({2, 1, 1});
    EXPECT_EQ(uiElementsUnder({735, 360}).size(), 1u);
    box.setLocalScale({0, 0, 1});  // a degenerate rectangle catches nothing
    EXPECT_TRUE(uiElementsUnder({640, 360}).empty());
    box.setLocalScale({1, 1, 1});
    box.setLocalPosition({300, 0, 0});  // the position slides it (as a slide-in animation does)
    EXPECT_TRUE(uiElementsUnder({640, 360}).empty());
    EXPECT_EQ(uiElementsUnder({940, 360}).size(), 1u);
}

// A panel made for 1280 x 720 on a narrower screen: with fitInParent it shrinks about its pivot
// until it lies inside, its children (and their hit areas) with it; without, it runs off. A panel
// that already fits, or whose pivot lies outside, keeps its size.
TEST_F(UiLayout, APanelThatFitsInItsParentShrinksToStayOnTheScreen) {
    SceneObject& panel = rect("Panel", *canvasObject, {0.5f, 0.5f}, {0.5f, 0.5f}, {1000, 560}, {0, -20});
    SceneObject& close = rect("Close", panel, {1, 1}, {1, 1}, {64, 64}, {-44, -44});
    close.add<UiImage>();
    SceneObject& loose = rect("Loose", *canvasObject, {0.5f, 0.5f}, {0.5f, 0.5f}, {1000, 560}, {0, -20});
    SceneObject& outside = rect("Outside", *canvasObject, {1, 1}, {1, 1}, {200, 200}, {50, 0});
    panel.get<UiRect>()->fitInParent = true;
    outside.get<UiRect>()->fitInParent = true;
    canvas->matchWidthOrHeight = 1;  // a narrower screen is fewer units wide

    uiElementsUnder({0, 0});  // lays out
    expectCorners(*panel.get<UiRect>(), {140, 60}, {1140, 620});  // fits already
    appServices().setScreenSize(800, 720);  // 800 units wide: 400 either side of the pivot
    uiElementsUnder({0, 0});
    expectCorners(*panel.get<UiRect>(), {0, 340 - 224}, {800, 340 + 224});
    expectCorners(*loose.get<UiRect>(), {-100, 60}, {900, 620});
    // The close button keeps its corner of the panel, at the panel's scale.
    expectCorners(*close.get<UiRect>(), Vec2(800, 564) - Vec2(76, 76) * 0.8f, Vec2(800, 564) - Vec2(12, 12) * 0.8f);
    EXPECT_EQ(uiElementsUnder(Vec2(800, 564) - Vec2(44, 44) * 0.8f).size(), 1u);
    expectCorners(*outside.get<UiRect>(), {750, 620}, {950, 820});
}

// A portrait screen's rectangles with landscape placements, read from scene data as a scene gives
// them: on a canvas wider than tall each value the landscape placement names replaces the
// rectangle's own (values it leaves out stay), so the start button moves to the left column and
// the hint keeps its anchors but narrows; upright and square canvases keep the first placement.
// Drawing, hit tests and the corners a test reads all follow the shape of the moment.
TEST_F(UiLayout, LandscapePlacementsTakeOverOnACanvasWiderThanTall) {
    canvas->referenceResolution = {720, 1280};
    SceneObject& start = engine.createObject("Start", canvasObject);
    start.add<UiImage>();
    SceneObject& hint = engine.createObject("Hint", canvasObject);
    SceneObject& inner = rect("Inner", hint, {0, 0}, {1, 0}, {0, 40}, {0, 0}, {0.5f, 0});
    LoadContext ctx("test.json", nullptr);
    readFields(start.add<UiRect>(), Json::parse(R"({"anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "size": [360, 120],
        "offset": [0, -560], "landscape": {"anchorMin": [0, 0.5], "anchorMax": [0, 0.5], "pivot": [0, 0.5],
        "offset": [16, -40], "size": null}})"), ctx);
    readFields(hint.add<UiRect>(), Json::parse(R"({"anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "pivot": [0.5, 0],
        "size": [520, 200], "offset": [0, 120], "landscape": {"size": [300, 180]}})"), ctx);

    struct Case {
        int w, h;
        Vec2 startMin, startMax, hintMin, hintMax;
    } cases[] = {
        {720, 1280, {180, 660}, {540, 780}, {100, 120}, {620, 320}},
        {1280, 720, {16, 260}, {376, 380}, {490, 120}, {790, 300}},
        {900, 900, {300, 340}, {660, 460}, {220, 120}, {740, 320}},  // square (960 units): upright
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        appServices().setScreenSize(c.w, c.h);
        const float s = canvas->scaleFactor(float(c.w), float(c.h));
        expectCorners(*start.get<UiRect>(), c.startMin * s, c.startMax * s);
        expectCorners(*hint.get<UiRect>(), c.hintMin * s, c.hintMax * s);
        expectCorners(*inner.get<UiRect>(), c.hintMin * s, Vec2(c.hintMax.x, c.hintMin.y + 40) * s);
        const auto under = uiElementsUnder((c.startMin + Vec2(4, 4)) * s);
        ASSERT_EQ(under.size(), 1u) << "the start button is pressed where it is drawn";
        EXPECT_EQ(&under[0]->object(), &start);
    }
    UiRect& r = *start.get<UiRect>();
    EXPECT_FALSE(r.landscape.size.has_value()) << "null leaves a value out";
    const Json written = writeFields(r);
    EXPECT_TRUE(written["landscape"]["size"].is_null());
    EXPECT_EQ(written["landscape"]["offset"], Json::parse("[16, -40]"));
}

TEST_F(UiLayout, HitsAreTopmostFirstAndSkipDecorationsAndHiddenObjects) {
    SceneObject& panel = rect("Panel", *canvasObject, {0, 0}, {1, 1}, {0, 0});
    UiImage& backdrop = panel.add<UiImage>();
    UiProbe& p = probe();
    Button& play = button("Play", panel, {0, 0}, p);
    SceneObject& label = rect("Label", play.object(), {0, 0}, {1, 1}, {0, 0});
    label.add<UiText>().text = "Play";  // labels are decorations by default
    SceneObject& glow = rect("Glow", play.object(), {0, 0}, {1, 1}, {0, 0});
    glow.add<UiImage>().raycastTarget = false;

    // A second canvas drawn over the first.
    SceneObject& overlayCanvas = engine.createObject("Overlay");
    overlayCanvas.add<Canvas>().sortingOrder = 5;
    SceneObject& badge = rect("Badge", overlayCanvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {40, 40}, {90, 20});
    UiImage& badgeImage = badge.add<UiImage>();

    const auto atButton = uiElementsUnder({640, 360});
    ASSERT_EQ(atButton.size(), 2u);
    EXPECT_EQ(&atButton[0]->object(), &play.object());
    EXPECT_EQ(atButton[1], &backdrop);

    const auto atBadge = uiElementsUnder({730, 380});
    ASSERT_EQ(atBadge.size(), 3u);
    EXPECT_EQ(atBadge[0], &badgeImage);
    EXPECT_EQ(&atBadge[1]->object(), &play.object());

    EXPECT_EQ(uiElementsUnder({100, 100}).size(), 1u);
    panel.setActive(false);  // a hidden panel catches nothing, nor do its children
    EXPECT_EQ(uiElementsUnder({640, 360}).size(), 0u);
    panel.setActive(true);
    backdrop.raycastTarget = false;
    EXPECT_EQ(uiElementsUnder({100, 100}).size(), 0u);
}

TEST_F(UiLayout, GroupsLetThePointerThroughAndFadeWithColourTracks) {
    SceneObject& panel = rect("Panel", *canvasObject, {0, 0}, {1, 1}, {0, 0});
    UiGroup& group = panel.add<UiGroup>();
    UiProbe& p = probe();
    button("Play", panel, {0, 0}, p);
    EXPECT_EQ(uiElementsUnder({640, 360}).size(), 1u);
    group.blocksRaycasts = false;
    EXPECT_TRUE(uiElementsUnder({640, 360}).empty());
    tapAt({640, 360});
    EXPECT_EQ(p.hits, 0);
    // An animation's colour key on the panel drives the group's alpha.
    EXPECT_EQ(applyAnimatedColor(panel, {1, 1, 1, 0.25f}), 1);
    EXPECT_FLOAT_EQ(group.alpha, 0.25f);
}

TEST_F(UiLayout, IsPointerOverUiFollowsThePointer) {
    UiProbe& p = probe();
    button("Play", *canvasObject, {0, 0}, p);
    input().pointerMove({640, 360});
    EXPECT_TRUE(isPointerOverUi());
    EXPECT_EQ(uiElementsUnderPointer().size(), 1u);
    input().pointerMove({10, 10});
    EXPECT_FALSE(isPointerOverUi());
    canvas->setEnabled(false);  // a disabled canvas is not laid out at all
    input().pointerMove({640, 360});
    EXPECT_FALSE(isPointerOverUi());
}

}  // namespace
}  // namespace sy::test
