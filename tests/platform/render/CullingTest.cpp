#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Culling.h"
#include "platform/render/RenderQueue.h"

using namespace sy;

namespace {

struct Pose {
    Vec3 position{0, 0, 0};
    Vec3 degrees{0, 0, 0};
    Vec3 scale{1, 1, 1};
};

void place(SceneObject& o, const Pose& p) {
    o.setLocalPosition(p.position);
    o.setLocalEulerAngles(p.degrees);
    o.setLocalScale(p.scale);
}

// The box of a square of half-size `half` around the object's origin, through its world matrix
// projected onto the plane: what the exact test of a renderer looks at.
Rect exactBox(const SceneObject& o, float half) {
    const glm::mat4& m = o.localToWorld();
    float x0 = 1e30f, x1 = -1e30f, y0 = 1e30f, y1 = -1e30f;
    for (float sx : {-half, half})
        for (float sy : {-half, half}) {
            const float x = m[0][0] * sx + m[1][0] * sy + m[3][0], y = m[0][1] * sx + m[1][1] * sy + m[3][1];
            x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
        }
    return {x0, y0, x1 - x0, y1 - y0};
}

bool overlaps(const Rect& a, const Rect& b) {
    return a.x <= b.x + b.w && b.x <= a.x + a.w && a.y <= b.y + b.h && b.y <= a.y + a.h;
}

// Distance between two boxes along the axis where they are farthest apart (0 when they meet).
float gap(const Rect& a, const Rect& b) {
    const float dx = std::max({0.0f, a.x - (b.x + b.w), b.x - (a.x + a.w)});
    const float dy = std::max({0.0f, a.y - (b.y + b.h), b.y - (a.y + a.h)});
    return std::max(dx, dy);
}

}  // namespace

// Chains of root, middle and leaf poses (turns about every axis, mirrors, uneven and negative
// scales, depth offsets under tilted parents), with the middle swept across and around the view
// and the leaf held near it (a part and its layers): the quick test never calls outside what the
// exact corners show inside, and it does call outside what lies well away, so culling happens.
TEST(Culling, NeverDropsWhatTheExactCornersShowAndCullsWhatLiesFarAway) {
    Engine engine;
    engine.makeCurrent();
    struct Chain {
        Pose root, middle, leaf;
    };
    const Chain chains[] = {
        {{}, {}, {}},
        {{{3, -2, 0}, {0, 0, 30}, {1, 1, 1}}, {{}, {0, 0, -75}, {1, 1, 1}}, {{0.4f, -0.3f, 0}, {0, 0, 12}, {1, 1, 1}}},
        {{{0, 0, 4}, {40, 0, 0}, {2, 0.5f, 1}}, {{}, {0, 60, 10}, {1, 1, 1}}, {{0, 0, -3}, {0, 0, 0}, {1, 1, 1}}},
        {{{-1, 1, 0}, {0, 180, 0}, {1, 1, 1}}, {{}, {25, 35, 45}, {-1.5f, 1, 1}}, {{0.2f, 0, 2}, {10, 0, 200}, {0.5f, 3, 1}}},
        {{{}, {}, {0.01f, 0.01f, 0.01f}}, {{}, {0, 0, 90}, {50, 50, 50}}, {{0.01f, 0.02f, 0}, {0, 0, 0}, {2, 2, 1}}},
    };
    const Rect view{-8, -5, 16, 10};
    const float half = 0.6f;
    int culled = 0;
    for (const Chain& c : chains) {
        SceneObject& root = engine.createObject("Root");
        SceneObject& middle = engine.createObject("Middle", &root);
        SceneObject& leaf = engine.createObject("Leaf", &middle);
        place(root, c.root);
        place(middle, c.middle);
        place(leaf, c.leaf);
        for (float x = -30; x <= 30; x += 0.73f)
            for (float y = -20; y <= 20; y += 0.61f) {
                // The middle is placed in world terms, so every chain sweeps the same ground.
                middle.setPosition({x, y, 0});
                const Rect exact = exactBox(leaf, half);
                // A square of half-size h reaches h + h from its centre in the sum of absolute values.
                const bool outside = surelyOutside(leaf, 2 * half, view);
                ASSERT_FALSE(outside && overlaps(exact, view)) << "culled a visible leaf at " << x << ", " << y;
                if (gap(exact, view) > 15) {
                    EXPECT_TRUE(outside) << "kept a far leaf of chain " << (&c - chains) << " at " << x << ", " << y;
                }
                culled += outside ? 1 : 0;
            }
        destroy(root);
        engine.frame(0);
    }
    EXPECT_GT(culled, 10000);
}

TEST(Culling, RootsAndNumbersThatSayNothingAreLeftToTheExactTest) {
    Engine engine;
    engine.makeCurrent();
    const Rect view{-8, -5, 16, 10};
    SceneObject& root = engine.createObject("Root");
    root.setPosition({100, 0, 0});
    EXPECT_FALSE(surelyOutside(root, 1, view));  // no parent: its own matrix decides
    SceneObject& leaf = engine.createObject("Leaf", &root);
    EXPECT_TRUE(surelyOutside(leaf, 1, view));
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    leaf.setLocalPosition({nan, 0, 0});
    EXPECT_FALSE(surelyOutside(leaf, 1, view));
    leaf.setLocalPosition({0, 0, 0});
    leaf.setLocalScale({inf, 1, 1});
    EXPECT_FALSE(surelyOutside(leaf, 1, view));
    EXPECT_FALSE(surelyOutside(leaf, nan, view));
}
