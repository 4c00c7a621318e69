/*
 * Checks the components that letterbox a camera to a target ratio, measure and fill its view, and
 * scroll a texture. The fixture places a tagged main camera in the scene first. Each test then
 * sets up the screen and a component, runs frames and reads the result back from the camera, the
 * object's scale or the sprite's material.
 */
#include <gtest/gtest.h>

#include "shell/UiFixture.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "shell/display/AdjustCameraRatio.h"
#include "shell/display/ScreenSize.h"
#include "shell/display/SpriteScaler.h"
#include "shell/display/TextureMover.h"

using namespace sy;

namespace {

struct DisplayTest : test::UiFixture {
    Camera* camera = nullptr;
    SceneObject* cameraObject = nullptr;
    void SetUp() override {
        UiFixture::SetUp();
        cameraObject = &engine->createObject("Main Camera");
        cameraObject->setTag("MainCamera");
        // The object stays off while it is put together, so the camera first becomes active on an
        // object that already has its tag.
        cameraObject->setActive(false);
        camera = &cameraObject->add<Camera>();
        cameraObject->setActive(true);
    }
};

TEST_F(DisplayTest, CameraRatioRectangles) {
    // The screen in pixels, the target ratio as width and height, and the expected camera
    // rectangle in fractions of the screen.
    struct Case {
        int sw, sh;
        float tw, th;
        Rect want;
    };
    // r is the screen's ratio over the target's. For 1440 x 1920 and 9:16 that is 0.75 / 0.5625 =
    // 4/3, so the width shrinks to 1 / r = 0.75 and x = (1 - 0.75) / 2 = 0.125 centres it. Below
    // 1, r itself becomes the height: 0.8, with y = 0.1.
    const std::vector<Case> cases = {
        {1080, 1920, 9, 16, {0, 0, 1, 1}},              // r = 1: whole
        {1440, 1920, 9, 16, {0.125f, 0, 0.75f, 1}},     // r = 4/3: bars left and right
        {1080, 2400, 9, 16, {0, 0.1f, 1, 0.8f}},        // r = 0.8: bars top and bottom
        {1280, 720, 16, 9, {0, 0, 1, 1}},
        {1280, 720, 0, 9, {0, 0, 1, 1}},                // a target of no width: left whole
    };
    for (const Case& c : cases) {
        appServices().setScreenSize(c.sw, c.sh);
        SceneObject& o = engine->createObject("Letterboxed");
        // Kept off until the target is filled in, since the rectangle is worked out once only.
        o.setActive(false);
        auto& cam = o.add<Camera>();
        auto& adjust = o.add<AdjustCameraRatio>();
        adjust.sizeScreenTarget = {c.tw, c.th};
        o.setActive(true);
        // Nobody assigned this reference: the component has found the camera on its own object by
        // the time it is switched on, before any frame.
        EXPECT_EQ(adjust.camera.get(), &cam);
        frames(1);
        EXPECT_NEAR(cam.rect.x, c.want.x, 1e-5) << c.sw << "x" << c.sh;
        EXPECT_NEAR(cam.rect.y, c.want.y, 1e-5) << c.sw << "x" << c.sh;
        EXPECT_NEAR(cam.rect.w, c.want.w, 1e-5) << c.sw << "x" << c.sh;
        EXPECT_NEAR(cam.rect.h, c.want.h, 1e-5) << c.sw << "x" << c.sh;
        // Set once: a later change of the screen is not followed.
        appServices().setScreenSize(500, 500);
        frames(1);
        EXPECT_NEAR(cam.rect.w, c.want.w, 1e-5);
        destroy(o);
        frames(1);
    }
}

TEST_F(DisplayTest, SpriteScalerAndScreenSizeMeasureTheView) {
    // A camera at the origin showing 20 x 10 world units.
    appServices().setScreenSize(1280, 640);
    // The orthographic size is half the view's height: 5 gives 10 units, and the 2:1 screen makes
    // that 20 wide.
    camera->orthographicSize = 5;
    SceneObject& bg = engine->createObject("Background");
    auto& scaler = bg.add<SpriteScaler>();
    scaler.offset = 1.1f;
    auto& size = bg.add<ScreenSize>();
    frames(1);
    // The view times the offset: 20 * 1.1 = 22 and 10 * 1.1 = 11, while z keeps its 1.
    EXPECT_NEAR(bg.localScale().x, 22, 1e-4);
    EXPECT_NEAR(bg.localScale().y, 11, 1e-4);
    EXPECT_EQ(bg.localScale().z, 1);
    EXPECT_NEAR(size.GetScreenToWorldWidth(), 20, 1e-4);
    EXPECT_NEAR(size.GetScreenToWorldHeight(), 10, 1e-4);
    camera->orthographicSize = 10;  // followed every frame
    frames(1);
    EXPECT_NEAR(bg.localScale().y, 22, 1e-4);
}

TEST_F(DisplayTest, TextureMoverScrollsOnceEveryPeriod) {
    SceneObject& o = engine->createObject("Scroller");
    auto& sprite = o.add<SpriteRenderer>();
    auto& mover = o.add<TextureMover>();
    mover.thimat.reset(&sprite);
    mover.Speed = {10, 3};
    // Speed.x is a period in seconds, so 5 s of 10 is an offset of 0.5; the tolerance of 2e-3 is
    // one frame's scroll, 0.02 / 10. Speed.y moves nothing.
    run(5.0, 0.02f);
    EXPECT_NEAR(sprite.material().textureOffset("_MainTex").x, 0.5f, 2e-3);
    EXPECT_EQ(sprite.material().textureOffset("_MainTex").y, 0.0f);
    EXPECT_NEAR(TextureMover::offsetAt(15.0, 10), 0.5f, 1e-6) << "wraps: the same picture as 1.5";
    EXPECT_EQ(TextureMover::offsetAt(5.0, 0), 0.0f) << "no period: no scroll, no NaN";
    // -2.5 / 10 = -0.25 wraps up to 0.75, so the offset stays within 0 to 1 for negative times
    // too.
    EXPECT_NEAR(TextureMover::offsetAt(-2.5, 10), 0.75f, 1e-6);
}

}  // namespace
