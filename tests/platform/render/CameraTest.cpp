#include <gtest/gtest.h>

#include <tuple>

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Parallax.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/RenderTypes.h"
#include "platform/render/ViewportFitter.h"
#include "platform/render/VirtualCamera.h"
#include "platform/services/AppServices.h"

using namespace sy;

namespace {

void expectNear(Vec3 a, Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-3f);
    EXPECT_NEAR(a.y, b.y, 1e-3f);
    EXPECT_NEAR(a.z, b.z, 1e-3f);
}

struct CameraTest : ::testing::Test {
    Engine engine;
    Camera* cam = nullptr;
    void SetUp() override {
        registerRenderTypes();
        appServices().setScreenSize(1280, 720);
        auto& o = engine.createObject("Main Camera");
        o.setTag("MainCamera");
        o.setPosition({2, 1, -10});
        cam = &o.add<Camera>();
        cam->orthographicSize = 5;  // 10 units high, 1280/720 * 10 = 17.78 wide
    }
    void TearDown() override { appServices().setScreenSize(1280, 720); }
};

TEST_F(CameraTest, ScreenAndWorldConvertBothWaysWithOriginBottomLeft) {
    const float halfW = 5.0f * 1280.0f / 720.0f;
    // Screen centre is the camera's position; the bottom-left pixel corner is its lower-left view corner.
    expectNear(cam->screenToWorld({640, 360, 10}), {2, 1, 0});
    expectNear(cam->screenToWorld({0, 0, 10}), {2 - halfW, -4, 0});
    expectNear(cam->screenToWorld({1280, 720, 0}), {2 + halfW, 6, -10});
    // 72 pixels per unit: one unit right and up of the camera is 72 pixels right and up.
    expectNear(cam->worldToScreen({3, 2, 0}), {712, 432, 10});
    for (Vec3 p : {Vec3{-3.5f, 7.25f, 0}, Vec3{0, 0, 4}, Vec3{11, -2, 1}})
        expectNear(cam->screenToWorld(cam->worldToScreen(p)), p);
}

TEST_F(CameraTest, ViewportCornersAndTheSpriteScalerMeasure) {
    // A camera showing 20 x 10 units at the origin: viewport (1, 1) is (10, 5).
    cam->object().setPosition({0, 0, -10});
    appServices().setScreenSize(1000, 500);
    expectNear(cam->viewportToWorld({1, 1, 10}), {10, 5, 0});
    expectNear(cam->viewportToWorld({0, 0, 10}), {-10, -5, 0});
    expectNear(cam->worldToViewport({5, 2.5f, 0}), {0.75f, 0.75f, 10});
    expectNear(cam->screenToViewport({250, 125, 3}), {0.25f, 0.25f, 3});
}

TEST_F(CameraTest, LetterboxedCameraMapsItsOwnRectangle) {
    appServices().setScreenSize(1440, 1920);
    cam->rect = letterboxRect(1440, 1920, 9, 16);
    EXPECT_NEAR(cam->rect.x, 0.125f, 1e-6f);
    EXPECT_NEAR(cam->rect.w, 0.75f, 1e-6f);
    const Rect px = cam->pixelRect();
    EXPECT_NEAR(px.x, 180, 1e-3f);
    EXPECT_NEAR(px.w, 1080, 1e-3f);
    // The middle of the screen is still the camera's centre; the bars lie outside the view.
    expectNear(cam->screenToWorld({720, 960, 10}), {2, 1, 0});
    expectNear(cam->screenToViewport({180, 0, 0}), {0, 0, 0});
    EXPECT_NEAR(cam->aspect(), 1080.0f / 1920.0f, 1e-6f);
}

TEST(Letterbox, RectanglesForWideTallAndMatchingScreens) {
    struct Case {
        float sw, sh, tw, th;
        Rect expected;
    };
    const Case cases[] = {
        {1080, 1920, 9, 16, {0, 0, 1, 1}},             // same ratio: whole screen
        {1440, 1920, 9, 16, {0.125f, 0, 0.75f, 1}},     // wider: bars left and right
        {1920, 1080, 4, 3, {0.125f, 0, 0.75f, 1}},
        {1080, 2400, 9, 16, {0, 0.1f, 1, 0.8f}},        // taller: bars top and bottom (r = 0.8)
        {720, 1280, 16, 9, {0, (1 - 0.31640625f) / 2, 1, 0.31640625f}},
    };
    for (const Case& c : cases) {
        const Rect r = letterboxRect(c.sw, c.sh, c.tw, c.th);
        EXPECT_NEAR(r.x, c.expected.x, 1e-5f) << c.sw << "x" << c.sh;
        EXPECT_NEAR(r.y, c.expected.y, 1e-5f) << c.sw << "x" << c.sh;
        EXPECT_NEAR(r.w, c.expected.w, 1e-5f) << c.sw << "x" << c.sh;
        EXPECT_NEAR(r.h, c.expected.h, 1e-5f) << c.sw << "x" << c.sh;
    }
    EXPECT_EQ(letterboxRect(1280, 0, 9, 16), (Rect{0, 0, 1, 1}));  // no screen: leave it whole
}

TEST_F(CameraTest, ViewportFitterKeepsTheWidthAcrossTheScreen) {
    EXPECT_NEAR(ViewportFitter::orthographicSizeFor(55, 1280, 720), 55.0f / (1280.0f / 720.0f) / 2, 1e-5f);
    EXPECT_NEAR(ViewportFitter::orthographicSizeFor(55, 720, 1280), 48.888889f, 1e-4f);
    auto& fitter = cam->object().add<ViewportFitter>();
    fitter.width = 55;
    fitter.apply();
    EXPECT_NEAR(cam->orthographicSize, 15.46875f, 1e-4f);
    // 55 units span the screen: the viewport's left and right edges are 55 apart.
    EXPECT_NEAR(cam->viewportToWorld({1, 0.5f, 0}).x - cam->viewportToWorld({0, 0.5f, 0}).x, 55, 1e-3f);
    // Each frame follows a new screen size.
    appServices().setScreenSize(1920, 1080);
    engine.frame(0.02f);
    EXPECT_NEAR(cam->orthographicSize, 15.46875f, 1e-4f);
    appServices().setScreenSize(1000, 1000);
    engine.frame(0.02f);
    EXPECT_NEAR(cam->orthographicSize, 27.5f, 1e-4f);
}

TEST_F(CameraTest, MainIsTheTaggedCameraElseTheFirstByDepth) {
    auto& other = engine.createObject("Other");
    auto& second = other.add<Camera>();
    second.depth = -1;
    EXPECT_EQ(Camera::main(), cam);
    cam->object().setTag("Untagged");
    EXPECT_EQ(Camera::main(), &second);
    other.setActive(false);
    EXPECT_EQ(Camera::main(), cam);
    cam->setEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(CameraTest, VirtualCameraFollowsSmoothlyAndLetsGoWhenSwitchedOff) {
    auto& target = engine.createObject("Target");
    target.setPosition({10, 4, 0});
    auto& rigObject = engine.createObject("Rig");
    auto& rig = rigObject.add<VirtualCamera>();
    rig.Follow.reset(&target);
    rig.orthographicSize = 20;
    rig.damping = 0.25f;
    engine.frame(0.25f);
    // One damping time closes 1 - 1/e of the gap from the rig's start at the origin.
    const float k = 1 - std::exp(-1.0f);
    EXPECT_NEAR(cam->object().position().x, 10 * k, 1e-3f);
    EXPECT_NEAR(cam->object().position().y, 4 * k, 1e-3f);
    EXPECT_NEAR(cam->object().position().z, -10, 1e-6f);  // depth kept
    EXPECT_EQ(cam->orthographicSize, 20);
    for (int i = 0; i < 60; ++i) engine.frame(0.05f);
    EXPECT_NEAR(cam->object().position().x, 10, 1e-3f);

    // Switched off, the rig no longer drives the camera (the camera pin moves it then).
    rigObject.setActive(false);
    cam->object().setPosition({-5, -5, -10});
    cam->orthographicSize = 7;
    engine.frame(0.05f);
    EXPECT_EQ(cam->object().position(), (Vec3{-5, -5, -10}));
    EXPECT_EQ(cam->orthographicSize, 7);

    // Back on with no target, it holds the camera at its own position.
    rig.Follow.reset();
    rigObject.setPosition({1, 2, -10});
    rigObject.setActive(true);
    engine.frame(0.05f);
    EXPECT_EQ(cam->object().position(), (Vec3{1, 2, -10}));
}

// Backdrop layers: a far layer follows most of the camera's motion, a near one little of it,
// and a sky scaled to fill the view covers it at every zoom and aspect.
TEST_F(CameraTest, ParallaxLayersFollowAShareOfTheCameraAndASkyCoversTheView) {
    SceneObject& map = engine.createObject("Map");
    map.setPosition({1, 0, 0});
    auto layer = [&](const char* name, Vec2 factor, bool fill) -> SceneObject& {
        SceneObject& o = engine.createObject(name, &map);
        o.setActive(false);
        o.setLocalPosition({0, 3, 0});
        o.add<SpriteRenderer>().sprite = AssetRef<Sprite>{"sky", Sprite::fromImage("sky", Image(40, 10))};  // 0.4 x 0.1
        auto& p = o.add<Parallax>();
        p.factor = factor;
        p.fillView = fill;
        o.setActive(true);
        return o;
    };
    SceneObject& far = layer("Far", {0.8f, 0.5f}, false);
    SceneObject& near = layer("Near", {0.2f, 0}, false);
    SceneObject& sky = layer("Sky", {1, 1}, true);
    engine.frame(1.0f / 60);
    // The camera at (2, 1): each layer sits at its home plus its share of that.
    expectNear(far.position(), {1 + 0 + 0.8f * 2, 3 + 0.5f * 1, 0});
    cam->object().setPosition({12, 5, -10});
    engine.frame(1.0f / 60);
    expectNear(far.position(), {1 + 0.8f * 12, 3 + 0.5f * 5, 0});
    expectNear(near.position(), {1 + 0.2f * 12, 3, 0});
    expectNear(sky.position(), {1 + 12, 3 + 5, 0});
    for (auto [size, w, h] : {std::tuple{5.0f, 1280, 720}, std::tuple{40.0f, 1280, 720}, std::tuple{5.0f, 720, 1280}}) {
        cam->orthographicSize = size;
        appServices().setScreenSize(w, h);
        engine.frame(1.0f / 60);
        const float viewH = 2 * size, viewW = viewH * float(w) / float(h);
        EXPECT_GE(0.4f * sky.localScale().x, viewW) << size << " " << w << "x" << h;
        EXPECT_GE(0.1f * sky.localScale().y, viewH) << size << " " << w << "x" << h;
        EXPECT_EQ(near.localScale().x, 1.0f);
    }
}

}  // namespace
