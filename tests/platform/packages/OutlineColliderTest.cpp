/*
 * Checks the path from a sprite's picture to a polygon collider. The first test traces shapes of
 * known area into a ring, splits that ring into convex pieces and compares the areas at each
 * stage. The fixture tests then let an OutlineCollider do the fitting on a scene object and probe
 * the result with points, because a point inside a notch or beyond an edge shows a wrong shape at
 * once. Changes to a sprite reach the physics shape through frames, so these tests play some
 * before they probe.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "PackageTestSupport.h"
#include "platform/geometry/ConvexDecompose.h"
#include "platform/geometry/ConvexSafety.h"
#include "platform/packages/OutlineCollider.h"
#include "platform/physics/PolygonCollider.h"
#include "platform/render/SpriteRenderer.h"

using namespace sy;
using sy::test::shapeSprite;

namespace {

constexpr float kPi = 3.14159265f;

// One sprite description with the facts that any correct outline of it must meet.
struct ShapeCase {
    const char* name;
    const char* json;
    // Worked out from the geometry: the capsule of 3 by 1 is a 2 by 1 rectangle plus two half
    // discs of radius 0.5, so 2 + pi / 4. The L is a bar of 2 by 0.8 and an arm of 0.8 by 1.2,
    // together 2.56.
    float area;   // of the shape as described, world units²
    // Both points lie near the edge to catch a loose fit: in the unit circle, (0.6, 0.6) is 0.85
    // from the centre and (0.8, 0.8) is 1.13.
    Vec2 inside;  // local points the collider must and must not contain
    Vec2 outside;
};

// A circle, a capsule and a concave L (its notch is the outside point).
const ShapeCase kShapes[] = {
    {"circle", R"({"shape": "circle", "size": [2, 2], "fill": "#ffffff", "pixelsPerUnit": 64})", kPi, {0.6f, 0.6f},
     {0.8f, 0.8f}},
    {"capsule", R"({"shape": "capsule", "size": [3, 1], "fill": "#ffffff", "pixelsPerUnit": 64})", 2.0f + kPi * 0.25f,
     {1.2f, 0.2f}, {1.45f, 0.45f}},
    {"concave", R"({"shape": "polygon", "size": [2, 2], "fill": "#ffffff", "pixelsPerUnit": 64,
                    "points": [[-1, -1], [1, -1], [1, -0.2], [-0.2, -0.2], [-0.2, 1], [-1, 1]]})",
     2.0f * 0.8f + 0.8f * 1.2f, {-0.6f, 0.6f}, {0.5f, 0.5f}},
};

TEST(SpriteOutline, TracesShapesWithinToleranceIntoPiecesTheEngineAccepts) {
    for (const ShapeCase& c : kShapes) {
        SCOPED_TRACE(c.name);
        auto sprite = shapeSprite(c.json);
        ASSERT_TRUE(sprite);
        auto rings = spriteOutline(*sprite, 128, 0.02f);
        ASSERT_EQ(rings->size(), 1u);
        EXPECT_NEAR(area((*rings)[0]), c.area, 0.02f * c.area);
        EXPECT_TRUE(isCounterClockwise((*rings)[0]));
        EXPECT_TRUE(containsPoint((*rings)[0], c.inside));
        EXPECT_FALSE(containsPoint((*rings)[0], c.outside));
        auto pieces = decomposeConvex((*rings)[0]);
        ASSERT_FALSE(pieces.empty());
        float sum = 0;
        for (auto& p : pieces) {
            EXPECT_TRUE(isBox2DSafeConvex(p));
            sum += area(p);
        }
        // Gaps between the pieces would make the sum too small, and overlaps would make it too
        // large.
        EXPECT_NEAR(sum, area((*rings)[0]), 0.01f * c.area);
        EXPECT_EQ(spriteOutline(*sprite, 128, 0.02f), rings) << "the second ask comes from the cache";
    }
}

using OutlineColliderTest = sy::test::PhysicsScene;

TEST_F(OutlineColliderTest, FitsAPolygonColliderThatPhysicsTakes) {
    for (const ShapeCase& c : kShapes) {
        SCOPED_TRACE(c.name);
        SceneObject& o = engine.createObject(c.name);
        // The objects of earlier rounds stay at this same place, which does no harm because each
        // point is asked of one collider and not of the world.
        o.setPosition({10, 5, 0});
        o.setLocalScale({2, 2, 1});
        o.add<SpriteRenderer>().setSprite(shapeSprite(c.json));
        auto& outline = o.add<OutlineCollider>();
        steps(1);
        PolygonCollider* poly = outline.collider();
        ASSERT_NE(poly, nullptr);
        EXPECT_TRUE(poly->inWorld());
        EXPECT_GE(poly->shapeCount(), 1);
        const Vec2 at = Vec2(o.position());
        // Local points need the object's scale and position: (0.6, 0.6) becomes (10 + 1.2, 5 +
        // 1.2) = (11.2, 6.2).
        EXPECT_TRUE(poly->overlapPoint(at + 2.0f * c.inside));
        EXPECT_FALSE(poly->overlapPoint(at + 2.0f * c.outside));
    }
}

TEST_F(OutlineColliderTest, FollowsTheSpriteAndItsMirroring) {
    SceneObject& o = engine.createObject("ground");
    auto& outline = o.add<OutlineCollider>();
    auto& renderer = o.add<SpriteRenderer>();  // added after the collider, as a spawner may
    steps(1);
    EXPECT_EQ(outline.collider()->pathCount(), 1);
    EXPECT_TRUE(outline.collider()->path(0).empty()) << "no sprite, no shape";
    renderer.setSprite(shapeSprite(kShapes[2].json));
    steps(2);  // noticed after this frame's step, in the shape from the next
    EXPECT_TRUE(outline.collider()->overlapPoint({-0.6f, 0.6f}));
    EXPECT_FALSE(outline.collider()->overlapPoint({0.6f, 0.6f}));
    // Mirroring moves the arm of the L to the right and its notch to the left, so the two probe
    // points swap their answers.
    renderer.flipX = true;
    steps(2);
    EXPECT_FALSE(outline.collider()->overlapPoint({-0.6f, 0.6f}));
    EXPECT_TRUE(outline.collider()->overlapPoint({0.6f, 0.6f}));
}

TEST_F(OutlineColliderTest, RunInPlayOffKeepsThePathsItWasGiven) {
    SceneObject& o = engine.createObject("baked");
    // Kept inactive until runInPlay is off; otherwise the outline could be fitted before the flag
    // is set.
    o.setActive(false);
    o.add<SpriteRenderer>().setSprite(shapeSprite(kShapes[0].json));
    auto& poly = o.add<PolygonCollider>();
    // A bar 6 wide and 0.2 high, unlike the circle of radius 1 in the sprite: (2.5, 0) lies in the
    // bar alone and (0.5, 0.5) in the circle alone.
    poly.setPoints({{-3, -0.1f}, {3, -0.1f}, {3, 0.1f}, {-3, 0.1f}});
    o.add<OutlineCollider>().runInPlay = false;
    o.setActive(true);
    steps(1);
    EXPECT_TRUE(poly.overlapPoint({2.5f, 0}));
    // An explicit refit replaces the paths even with runInPlay off.
    o.get<OutlineCollider>()->refit();
    steps(1);
    EXPECT_FALSE(poly.overlapPoint({2.5f, 0}));
    EXPECT_TRUE(poly.overlapPoint({0.5f, 0.5f}));
}

TEST(SpriteOutline, TransparentSpriteHasNoOutline) {
    auto empty = Sprite::fromImage("empty", Image(32, 32));
    // No outline means an empty list behind a valid result, so callers can loop over it without a
    // special case.
    EXPECT_TRUE(spriteOutline(*empty)->empty());
}

}  // namespace
