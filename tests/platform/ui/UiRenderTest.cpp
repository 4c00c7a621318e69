// Draws canvases through the render system into SDL's software renderer and reads the pixels
// back: the UI's look (rounded buttons, dimmed state, fills) and world canvases under objects.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/geometry/Image.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/RenderTypes.h"
#include "platform/services/AppServices.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiGroup.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/UiText.h"
#include "platform/ui/UiTypes.h"

namespace sy {
namespace {

struct UiRender : ::testing::Test {
    static constexpr int W = 320, H = 180;
    Engine engine;
    std::unique_ptr<RenderSystem> render;
    std::unique_ptr<UiSystem> ui;
    Image frame;

    void SetUp() override {
        registerRenderTypes();
        registerUiTypes();
        appServices().setScreenSize(W, H);
        input().reset();
        std::string error;
        auto backend = makeSoftwareBackend(W, H, &error);
        ASSERT_TRUE(backend) << error;
        render = std::make_unique<RenderSystem>(std::move(backend));
        render->setBarColor({0, 0, 0, 1});
        ui = std::make_unique<UiSystem>(render.get());
        engine.addSystem(*render);
        engine.addSystem(*ui);
    }
    void TearDown() override {
        engine.removeSystem(*ui);
        engine.removeSystem(*render);
        ui.reset();
        render.reset();
        appServices().setScreenSize(1280, 720);
    }
    void draw() {
        engine.frame(0.016f);
        ASSERT_TRUE(render->backend().readPixels(frame));
    }
    // Pixel at (x, y) from the bottom-left.
    const std::uint8_t* px(int x, int y) const { return frame.at(x, H - 1 - y); }

    SceneObject& rect(const char* name, SceneObject& parent, Vec2 size, Vec2 offset = {0, 0}) {
        SceneObject& o = engine.createObject(name, &parent);
        auto& r = o.add<UiRect>();
        r.size = size;
        r.offset = offset;
        return o;
    }
};

TEST_F(UiRender, RoundedButtonDrawsItsColourWithRoundCornersAndDimsWhenInactive) {
    SceneObject& canvasObject = engine.createObject("Canvas");
    canvasObject.add<Canvas>().referenceResolution = {W, H};
    SceneObject& go = rect("Go", canvasObject, {120, 64});
    UiImage& img = go.add<UiImage>();
    img.color = {0.9f, 0.2f, 0.1f, 1};
    img.cornerRadius = 20;
    Button& button = go.add<Button>();
    SceneObject& label = rect("Label", go, {120, 64});
    label.add<UiText>().text = "GO";

    draw();
    // Centre (100..220 x 58..122): red; the label's white text lies over the middle, so look
    // beside it. The very corner of the rectangle is outside the rounded corner: background.
    EXPECT_GT(px(110, 90)[0], 200);
    EXPECT_LT(px(110, 90)[1], 80);
    EXPECT_LT(px(100, 58)[0], 40);
    EXPECT_GT(px(120, 59)[0], 200);  // the straight bottom edge is filled
    EXPECT_LT(px(60, 90)[0], 40);    // outside the button
    // Somewhere in the middle the label drew white.
    int white = 0;
    for (int x = 130; x < 190; ++x)
        for (int y = 75; y < 105; ++y) white += px(x, y)[1] > 200;
    EXPECT_GT(white, 20);

    const int before = px(110, 90)[0];
    button.interactable = false;
    draw();
    EXPECT_LT(px(110, 90)[0], before - 60);  // dimmed

    canvasObject.add<UiGroup>().alpha = 0;  // a faded-out group draws nothing
    draw();
    EXPECT_LT(px(110, 90)[0], 40);
}

TEST_F(UiRender, ThePadFocusRingSurroundsTheFocusedButtonOnlyWhileThePadIsInUse) {
    SceneObject& canvasObject = engine.createObject("Canvas");
    canvasObject.add<Canvas>().referenceResolution = {W, H};
    SceneObject& go = rect("Go", canvasObject, {120, 64});  // 100..220 x 58..122
    go.add<UiImage>().color = {0.1f, 0.2f, 0.9f, 1};
    go.add<Button>();
    auto ringAt = [&](int x, int y) { return px(x, y)[0] > 200 && px(x, y)[1] > 150 && px(x, y)[2] < 100; };

    draw();
    EXPECT_FALSE(ringAt(94, 90));
    input().beginFrame();
    input().padButtonPress(PadButton::DpadDown);
    draw();
    // A few pixels clear of the button on every side, the button itself untouched.
    EXPECT_TRUE(ringAt(94, 90));
    EXPECT_TRUE(ringAt(226, 90));
    EXPECT_TRUE(ringAt(160, 52));
    EXPECT_TRUE(ringAt(160, 128));
    EXPECT_FALSE(ringAt(160, 90));
    EXPECT_FALSE(ringAt(80, 90));
    input().beginFrame();
    input().pointerMove({5, 5});
    draw();
    EXPECT_FALSE(ringAt(94, 90)) << "the mouse took over";
}

TEST_F(UiRender, HorizontalFillShowsPartOfABarOnAWorldCanvas) {
    SceneObject& camObject = engine.createObject("Main Camera");
    camObject.setTag("MainCamera");
    camObject.setPosition({0, 0, -10});
    Camera& cam = camObject.add<Camera>();
    cam.orthographicSize = 5;
    cam.backgroundColor = {0, 0, 0, 1};

    SceneObject& machine = engine.createObject("Machine");
    machine.setPosition({2, 1, 0});
    SceneObject& canvasObject = engine.createObject("Canvas", &machine);
    canvasObject.setLocalScale({0.01f, 0.01f, 1});
    canvasObject.add<Canvas>().renderMode = CanvasMode::WorldSpace;
    canvasObject.add<UiRect>().size = {200, 40};  // 2 x 0.4 world units
    SceneObject& health = rect("Health", canvasObject, {200, 40});
    UiImage& bar = health.add<UiImage>();
    bar.color = {0.1f, 0.9f, 0.2f, 1};
    bar.fillMethod = FillMethod::Horizontal;
    bar.setFillAmount(0.5f);

    draw();
    auto at = [&](float wx, float wy) {
        const Vec3 s = cam.worldToScreen({wx, wy, 0});
        return px(int(s.x), int(s.y));
    };
    EXPECT_GT(at(1.5f, 1)[1], 200);  // the filled left half
    EXPECT_LT(at(2.5f, 1)[1], 40);   // the empty right half
    EXPECT_LT(at(1.5f, 1.5f)[1], 40);

    const Vec3 s = cam.worldToScreen({2.5f, 1, 0});
    const auto hits = uiElementsUnder({s.x, s.y});  // hit tests use the whole rectangle
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0], &bar);
    machine.setPosition({-3, 0, 0});  // the bar moves with its machine
    EXPECT_TRUE(uiElementsUnder({s.x, s.y}).empty());
}

// A sort order at the int limit (from a file) must not wrap its children round to the bottom.
TEST_F(UiRender, ACanvasAtTheTopSortOrderKeepsItsChildrenOnTop) {
    SceneObject& camObject = engine.createObject("Main Camera");
    camObject.setTag("MainCamera");
    camObject.setPosition({0, 0, -10});
    Camera& cam = camObject.add<Camera>();
    cam.orthographicSize = 5;
    cam.backgroundColor = {0, 0, 0, 1};
    auto worldCanvas = [&](const char* name, int order, Color color) {
        SceneObject& o = engine.createObject(name);
        o.setLocalScale({0.01f, 0.01f, 1});
        Canvas& canvas = o.add<Canvas>();
        canvas.renderMode = CanvasMode::WorldSpace;
        canvas.sortingOrder = order;
        o.add<UiRect>().size = {200, 200};
        rect("Panel", o, {200, 200}).add<UiImage>().color = color;
    };
    worldCanvas("Top", 2147483647, {0.1f, 0.9f, 0.2f, 1});
    worldCanvas("Below", 5, {0.9f, 0.1f, 0.1f, 1});
    draw();
    const Vec3 s = cam.worldToScreen({0, 0, 0});
    EXPECT_GT(px(int(s.x), int(s.y))[1], 200) << "the top canvas's panel is drawn last";
    EXPECT_LT(px(int(s.x), int(s.y))[0], 40);
}

}  // namespace
}  // namespace sy
