// The sandbox maps' backdrops as the game loads them: wherever the camera goes on a map and at
// whatever zoom, the sky fills the view, every silhouette layer spans the view's width with no
// gap at its ends, and no layer's foot rises above the horizon, where the ground would no longer
// hide it. Far layers follow more of the camera's motion than near ones.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <string>
#include <vector>

#include "platform/render/Camera.h"
#include "platform/render/Parallax.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/VirtualCamera.h"
#include "shell/ItemChange.h"
#include "support/GameFixture.h"

using namespace sy;

namespace {

struct Box {
    Vec2 min, max;
};

Box worldBox(const SceneObject& o) {
    const Sprite& s = *o.get<SpriteRenderer>()->sprite.get();
    const Vec3 p = o.position();
    const Vec3 k = o.lossyScale();
    return {Vec2(p) + s.localMin() * Vec2(k), Vec2(p) + s.localMax() * Vec2(k)};
}

struct Backdrops : test::GameTest, ::testing::WithParamInterface<int> {};

TEST_P(Backdrops, CoverTheViewWhereverTheCameraGoes) {
    store.setInt("First Time", 1);
    open("Main");
    ItemChange::Instance->MapNumber = GetParam();
    frames(2);
    Camera& cam = *Camera::main();
    // The rig would pull the camera back; these views are set by hand.
    if (VirtualCamera* rig = VirtualCamera::active()) rig->object().setActive(false);
    struct View {
        float x, y, size;
    };
    for (View v : {View{0, 8, 10}, View{-110, 3, 40}, View{120, 45, 40}, View{-30, -15, 10}}) {
        SCOPED_TRACE(testing::Message() << "camera at (" << v.x << ", " << v.y << ") size " << v.size);
        cam.object().setPosition({v.x, v.y, -10});
        cam.orthographicSize = v.size;
        frames(1);
        const float halfH = v.size, halfW = v.size * cam.aspect();
        std::map<std::string, std::vector<Box>> layers;  // tiles by layer (name without its number)
        std::map<std::string, float> share;
        bool sky = false;
        for (Parallax* p : engine.findAll<Parallax>()) {
            const Box b = worldBox(p->object());
            if (p->fillView) {
                sky = true;
                EXPECT_LE(b.min.x, v.x - halfW);
                EXPECT_GE(b.max.x, v.x + halfW);
                EXPECT_LE(b.min.y, v.y - halfH);
                EXPECT_GE(b.max.y, v.y + halfH);
                continue;
            }
            std::string name = p->object().name();
            name.erase(std::find_if(name.begin(), name.end(), ::isdigit), name.end());
            if (name != "Far" && name != "Mid" && name != "Near") continue;  // sun and clouds float free
            layers[name].push_back(b);
            share[name] = p->factor.x;
            EXPECT_LE(b.min.y, 0.0f) << name << " shows its foot above the horizon";
        }
        EXPECT_TRUE(sky);
        ASSERT_EQ(layers.size(), 3u);
        EXPECT_GT(share["Far"], share["Mid"]);
        EXPECT_GT(share["Mid"], share["Near"]);
        for (auto& [name, tiles] : layers) {
            std::sort(tiles.begin(), tiles.end(), [](const Box& a, const Box& b) { return a.min.x < b.min.x; });
            EXPECT_LE(tiles.front().min.x, v.x - halfW) << name;
            EXPECT_GE(tiles.back().max.x, v.x + halfW) << name;
            for (size_t i = 1; i < tiles.size(); ++i) EXPECT_LE(tiles[i].min.x, tiles[i - 1].max.x + 0.01f) << name << " has a gap";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Maps, Backdrops, ::testing::Values(1, 2, 3));

}  // namespace
