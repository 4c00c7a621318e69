// A blast's camera shake moves the main camera and puts it back; with the stored shake setting
// off the camera never moves at all.
#include <gtest/gtest.h>

#include "ragdoll/RagdollFixture.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/services/DisplaySettings.h"
#include "platform/services/Settings.h"
#include "ragdoll/effects/CameraShake.h"

using namespace sy;

namespace {

struct CameraShakeTest : test::RagdollTest {
    Settings store;  // memory only
    SceneObject* camera = nullptr;

    void SetUp() override {
        RagdollTest::SetUp();
        Settings::install(&store);
        camera = &engine.createObject("Main Camera");
        camera->setTag("MainCamera");
        camera->add<Camera>();
        camera->setPosition({2, 1, -10});
    }
    void TearDown() override { Settings::install(nullptr); }

    // The farthest the camera got from its place over the shake's frames, and where it ended.
    std::pair<float, Vec3> blast() {
        SceneObject& effect = dormant("Blast");
        CameraShake& shake = effect.add<CameraShake>();
        shake.amplitude = 0.3f;
        shake.duration = 0.25f;
        effect.setActive(true);
        float farthest = 0;
        for (int i = 0; i < 30; ++i) {
            frames(1);
            farthest = std::max(farthest, glm::length(camera->position() - Vec3{2, 1, -10}));
        }
        return {farthest, camera->position()};
    }
};

TEST_F(CameraShakeTest, ShakesAndPutsTheCameraBack) {
    const auto [farthest, end] = blast();
    EXPECT_GT(farthest, 0.01f);
    EXPECT_LT(glm::length(end - Vec3{2, 1, -10}), 1e-5f) << "back in place, but for rounding";
}

TEST_F(CameraShakeTest, StoredShakeOffLeavesTheCameraStill) {
    setCameraShakeOn(false);
    const auto [farthest, end] = blast();
    EXPECT_EQ(farthest, 0.0f);
    EXPECT_EQ(end, (Vec3{2, 1, -10}));
}

}  // namespace
