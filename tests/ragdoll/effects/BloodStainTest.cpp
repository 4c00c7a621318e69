// Blood that lands and stays: the drops stop on the solid ground under a splash (not on the loose
// body that bled), a stain is left there along the surface, and however much blood is spilt the
// scene keeps a bounded number of stains, the oldest fading out.
#include <gtest/gtest.h>

#include "app/CommandLine.h"
#include "app/Systems.h"
#include "platform/core/Assets.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderBackend.h"
#include "ragdoll/RagdollFixture.h"
#include "ragdoll/effects/BloodStain.h"

using namespace sy;

namespace {

struct Blood : test::RagdollTest {
    Assets assets{STICKYARD_SOURCE_ASSETS};
    std::unique_ptr<Systems> systems;
    void SetUp() override {
        RagdollTest::SetUp();
        engine.setAssets(&assets);
        systems = std::make_unique<Systems>(engine, assets, Options{}, std::make_unique<HeadlessBackend>(640, 360), false);
        SceneObject& ground = createObject("Ground");
        ground.setPosition({0, -0.5f, 0});
        ground.add<BoxCollider>().setSize({100, 1});
    }
    void TearDown() override { systems.reset(); }
    SceneObject& splash(Vec2 at) { return instantiate(*assets.templateRoot("effects/blood"), Vec3{at.x, at.y, 0}, Quat{1, 0, 0, 0}); }
    std::vector<Stain*> stains() { return engine.findAll<Stain>(); }
};

TEST_F(Blood, DropsLandOnTheGroundUnderALooseBodyAndLeaveAStainThere) {
    SceneObject& crate = createObject("Crate");
    crate.setPosition({2, 0.5f, 0});
    crate.add<RigidBody>();
    crate.add<BoxCollider>().setSize({1, 1});
    frames(30);
    SceneObject& fx = splash({2, 1.2f});
    const ParticleSystem* drops = fx.get<ParticleSystem>();
    ASSERT_NE(drops, nullptr);
    EXPECT_TRUE(drops->landOnFloor);
    EXPECT_NEAR(drops->floorY, 0.02f, 1e-3f);  // the ground's top, not the crate's
    frames(2);
    const auto left = stains();
    ASSERT_EQ(left.size(), 1u);
    EXPECT_NEAR(left[0]->object().position().x, 2, 1e-3f);
    EXPECT_NEAR(left[0]->object().position().y, 0.01f, 1e-3f);
    frames(60 * 5);
    EXPECT_EQ(stains().size(), 1u);  // stays after the splash has gone
}

TEST_F(Blood, ASplashOverNothingSolidLeavesNoStain) {
    splash({0, 30});
    frames(2);
    EXPECT_TRUE(stains().empty());
}

TEST_F(Blood, HowMuchEverIsSpiltTheStainsStayBoundedAndTheOldestFade) {
    std::vector<Ref<SceneObject>> first;
    for (int i = 0; i < 3 * BloodStain::kMaxStains; ++i) {
        splash({-40 + 0.5f * float(i), 1});
        frames(1);
        if (i < 10) first.emplace_back(&stains().back()->object());
    }
    EXPECT_LE(int(stains().size()), 3 * BloodStain::kMaxStains);
    int kept = 0;
    for (Stain* s : stains()) kept += s->fading() ? 0 : 1;
    EXPECT_EQ(kept, BloodStain::kMaxStains);
    frames(int(60 * (Stain::kFadeSeconds + 0.2f)));
    EXPECT_EQ(int(stains().size()), BloodStain::kMaxStains);
    for (auto& f : first) EXPECT_FALSE(f);  // the oldest went first
}

}  // namespace
