// The packages' demo scene, loaded from the game's assets and played headless: the traced
// ground holds the building and the chain's weight, a ball breaks the building, a swipe cuts the
// chain, and the adverts and promotion come up on their keys.
#include <gtest/gtest.h>

#include "platform/core/Assets.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/packages/Chain.h"
#include "platform/packages/PackageSystems.h"
#include "platform/packages/PackageTypes.h"
#include "platform/packages/PackagesDemo.h"
#include "platform/packages/SpriteFracturer.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/PolygonCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/RenderTypes.h"
#include "platform/render/Sprite.h"
#include "platform/services/AppServices.h"
#include "platform/services/ads/Advertising.h"
#include "platform/services/promo/Promotion.h"

using namespace sy;

namespace {

// Owns the whole game set-up for one test. Members are destroyed in reverse order, so packages
// goes before the promotion, adverts, renderer, world and engine it was built around or alongside.
struct PackagesDemoScene : ::testing::Test {
    Assets assets{STICKYARD_SOURCE_ASSETS};
    Engine engine;
    PhysicsWorld world;
    RenderSystem render{std::make_unique<HeadlessBackend>(1280, 720)};
    // The load time of 0.2 stays below the 0.5 that SetUp plays, so an interstitial can be ready
    // when a test asks for it.
    Advertising ads{makeSimulatedAdProvider({.interstitialLoad = 0.2f})};
    Promotion promo;
    std::unique_ptr<PackageSystems> packages;
    PackagesDemo* demo = nullptr;

    void SetUp() override {
        // Types and sprite assets are registered before buildScene, which has to turn the names in
        // the scene file into objects.
        registerPhysicsTypes();
        registerRenderTypes();
        registerPackageTypes();
        registerSpriteAssets(assets);
        Advertising::install(&ads);
        Promotion::install(&promo);
        appServices().setScreenSize(1280, 720);
        engine.setAssets(&assets);
        engine.addSystem(world);
        // Made between the two addSystem calls, after the world is in the engine and before the
        // renderer is.
        packages = std::make_unique<PackageSystems>(engine, &render, ads, promo);
        engine.addSystem(render);
        std::string error;
        auto scene = assets.buildScene("PackagesDemo", -1, error);
        // A fatal failure here leaves SetUp, and the test body is then skipped instead of running
        // without a scene.
        ASSERT_TRUE(scene) << error;
        engine.replaceScene(std::move(scene));
        demo = engine.findFirst<PackagesDemo>();
        ASSERT_NE(demo, nullptr);
        // The input state is shared by the whole process, so keys or presses of an earlier test
        // must not carry over.
        input().reset();
        run(0.5f);
    }
    void TearDown() override {
        // The installed pointers lead to members of this fixture and would dangle once it is
        // destroyed.
        Advertising::install(nullptr);
        Promotion::install(nullptr);
    }
    // Plays frames of 1/50 second while t is below the given time. run(0.02f) is exactly one
    // frame: t starts at 0 and is no longer below 0.02 after one step. Input given before the call
    // is seen by the first frame, since beginFrame comes after it.
    void run(float seconds) {
        for (float t = 0; t < seconds; t += 1.0f / 50) {
            engine.frame(1.0f / 50);
            input().beginFrame();
        }
    }
    // The name must exist in the active scene, as the result is dereferenced at once.
    SceneObject& find(const char* name) { return *engine.activeScene().find(name); }
    Vec2 screenOf(const SceneObject& o) { return Vec2(Camera::main()->worldToScreen(o.position())); }
};

TEST_F(PackagesDemoScene, GroundBuildingAndChainStandOnTheirColliders) {
    auto* ground = find("Ground").get<PolygonCollider>();
    ASSERT_NE(ground, nullptr);
    EXPECT_GE(ground->shapeCount(), 2) << "a concave hill needs several convex pieces";
    // Taken after the half second of SetUp, so the comparison measures drift over the next two
    // seconds and not the first settling.
    const float weightY = find("Weight").position().y;
    run(2);
    EXPECT_NEAR(find("Weight").position().y, weightY, 0.3f) << "the weight hangs on the chain";
    EXPECT_NEAR(find("Building").position().y, -2.1f, 1e-3f) << "a static building stays put";
    EXPECT_GE(find("Chain").get<Chain>()->liveLinks().size(), 10u);
}

TEST_F(PackagesDemoScene, ABallBreaksTheBuilding) {
    auto* fracturer = find("Building").get<SpriteFracturer>();
    demo->DropBall();
    run(1.5f);
    EXPECT_GE(fracturer->fractureCount(), 1);
    EXPECT_FALSE(fracturer->remaining().empty()) << "a radius breaks off only part of it";
}

TEST_F(PackagesDemoScene, ASwipeCutsTheChainAndTheWeightFalls) {
    SceneObject* link = find("Chain").get<Chain>()->liveLinks()[5];
    const Vec2 at = screenOf(*link);
    // The swipe runs level through the link, from 80 pixels left of it to 80 pixels right. A frame
    // is played after the press and after the move, so the demo sees two separate pointer
    // positions.
    input().pointerPress(at - Vec2(80, 0));
    run(0.02f);
    input().pointerMove(at + Vec2(80, 0));
    run(0.02f);
    input().pointerRelease(at + Vec2(80, 0));
    run(1);
    EXPECT_EQ(demo->cuts(), 1);
    EXPECT_LT(find("Weight").position().y, -1.5f);
}

TEST_F(PackagesDemoScene, AdvertsAndThePromotionComeUpOnTheirKeys) {
    input().keyPress(Key::I);
    run(0.02f);
    input().keyRelease(Key::I);
    EXPECT_TRUE(engine.suspended()) << "the interstitial is up";
    const AdRect close = closeButtonRect(1280, 720);
    // The middle of the close button, found for the same 1280 by 720 size that the screen and the
    // headless backend use. Press and release fall in separate frames to make a full click.
    input().pointerPress({close.x + close.w / 2, close.y + close.h / 2});
    run(0.02f);
    input().pointerRelease({close.x + close.w / 2, close.y + close.h / 2});
    run(0.02f);
    EXPECT_FALSE(engine.suspended());
    // The demo also cuts chains by pointer, so a press meant for the advert must not reach it.
    EXPECT_EQ(demo->cuts(), 0) << "the press on the advert cut nothing";

    input().keyPress(Key::P);
    run(0.02f);
    EXPECT_TRUE(promo.popupVisible());
    EXPECT_GT(render.lastStats().commands, 0);
}

}  // namespace
