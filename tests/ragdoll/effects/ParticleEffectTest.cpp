#include "ragdoll/RagdollFixture.h"
#include "platform/core/Ref.h"
#include "ragdoll/effects/ParticleEffect.h"

using namespace sy;

namespace {

using Effects = test::RagdollTest;

TEST_F(Effects, EffectRemovesItselfOneSecondAfterTheFirstEnabling) {
    SceneObject& fx = engine.createObject("Blood");
    fx.add<ParticleEffect>();
    Ref<SceneObject> ref(&fx);
    frames(30, 0.02f);  // 0.6 s
    fx.setActive(false);
    fx.setActive(true);  // a second enabling does not push the end back
    frames(19, 0.02f);   // 0.98 s
    EXPECT_TRUE(ref);
    frames(2, 0.02f);
    EXPECT_FALSE(ref);
}

}  // namespace
