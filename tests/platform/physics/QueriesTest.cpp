// Point, segment and circle queries.
#include "PhysicsFixture.h"

namespace sy::test {
namespace {

class Queries : public PhysicsFixture {};

TEST_F(Queries, PointPicksWhatIsDrawnOnTopThenTheLatest) {
    SceneObject& back = staticBox("Back", {0, 0}, {4, 4});
    SceneObject& front = staticBox("Front", {0, 0}, {2, 2});
    SceneObject& zone = staticBox("Zone", {0, 0}, {1, 1});
    zone.get<Collider>()->setTrigger(true);
    EXPECT_EQ(world.overlapPoint({0, 0}), zone.get<Collider>()) << "triggers count; the latest wins a tie";
    // Without triggers, Back and Front tie on draw order, and Front wins as the later one.
    EXPECT_EQ(world.overlapPoint({0, 0}, {.includeTriggers = false}), front.get<Collider>());
    // At x = 1.5 only Back is left: it reaches x = 2, Front only 1 and Zone 0.5.
    EXPECT_EQ(world.overlapPoint({1.5f, 0}), back.get<Collider>());
    EXPECT_EQ(world.overlapPoint({3, 0}), nullptr);

    world.drawOrder = [](const SceneObject& o) { return o.name() == "Back" ? 10 : 0; };
    EXPECT_EQ(world.overlapPoint({0, 0}), back.get<Collider>()) << "the one drawn on top";
    world.drawOrder = nullptr;
}

// A query has to take in moved transforms itself before it looks. The old place is checked too,
// since a stale shape left there would still be found.
TEST_F(Queries, PointSeesObjectsWhereTheyStandNow) {
    SceneObject& crate = staticBox("Crate", {0, 0}, {1, 1});
    world.syncTransforms();
    crate.setPosition({5, 0, 0});  // moved this frame, before any step
    EXPECT_EQ(world.overlapPoint({5, 0}), crate.get<Collider>());
    EXPECT_EQ(world.overlapPoint({0, 0}), nullptr);
}

TEST_F(Queries, SegmentFindsTheFirstColliderAlongIt) {
    SceneObject& near = staticBox("Near", {2, 0}, {1, 1});
    staticBox("Far", {5, 0}, {1, 1});
    auto hit = world.raycast({0, 0}, {10, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, near.get<Collider>());
    // Near's left face is at 2 - 0.5 = 1.5. On a segment 10 long that is a fraction of 0.15, and
    // the normal points back towards the start.
    EXPECT_NEAR(hit->point.x, 1.5f, 0.02f);
    EXPECT_NEAR(hit->normal.x, -1.0f, 1e-4f);
    EXPECT_NEAR(hit->distance, 1.5f, 0.02f);
    EXPECT_NEAR(hit->fraction, 0.15f, 0.002f);
    EXPECT_FALSE(world.raycast({0, 0}, {1, 0})) << "too short to reach";
    EXPECT_FALSE(world.raycast({0, 2}, {10, 2}));
}

// Box2D's own ray cast reports no hit on a shape that contains the start. Relying on it alone
// would give Next, at x = 1.5 and fraction 0.3, instead of Link at 0.
TEST_F(Queries, SegmentStartingInsideHitsThatColliderFirst) {
    SceneObject& link = staticBox("Link", {0, 0}, {1, 1});
    staticBox("Next", {2, 0}, {1, 1});
    auto hit = world.raycast({0, 0}, {5, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, link.get<Collider>());
    EXPECT_EQ(hit->fraction, 0.0f);
}

// Box2D asserts that a ray has some length, so equal ends must be answered without casting one.
TEST_F(Queries, ZeroLengthSegmentIsAPointQuery) {
    SceneObject& link = staticBox("Link", {0, 0}, {1, 1});
    auto hit = world.raycast({0.2f, 0.2f}, {0.2f, 0.2f});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, link.get<Collider>());
    EXPECT_FALSE(world.raycast({3, 3}, {3, 3}));
    EXPECT_FALSE(world.raycast({3, 3}, {3 + 1e-30f, 3})) << "a segment too short for Box2D";
}

TEST_F(Queries, CircleReturnsEachColliderOnce) {
    SceneObject& arch = object("Arch", {0, 0});
    // The arch is concave and Box2D polygons are convex, so this one collider is made of several
    // shapes. A circle may touch more than one of them, yet the collider must be listed once.
    arch.add<PolygonCollider>().setPoints({{-1, 0}, {-0.5f, 0}, {-0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0}, {1, 0}, {1, 1}, {-1, 1}});
    SceneObject& crate = staticBox("Crate", {3, 0}, {1, 1});
    staticBox("Away", {10, 0}, {1, 1});
    // The circle reaches x = 2.6 at y = 0.5, just past the crate's left face at 2.5, and overlaps
    // the arch's right leg, which ends at x = 1.
    auto found = world.overlapCircle({1.5f, 0.5f}, 1.1f);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0], arch.get<Collider>()) << "oldest first";
    EXPECT_EQ(found[1], crate.get<Collider>());
    EXPECT_TRUE(world.overlapCircle({0, -5}, 1).empty());
}

// The free functions take no world argument; they act on the one that physics::world() returns,
// here the fixture's.
TEST_F(Queries, FreeFunctionsUseTheCurrentWorld) {
    SceneObject& crate = staticBox("Crate", {0, 0}, {1, 1});
    EXPECT_EQ(physics::world(), &world);
    EXPECT_EQ(physics::overlapPoint({0, 0}), crate.get<Collider>());
    EXPECT_TRUE(physics::raycast({-3, 0}, {3, 0}));
    EXPECT_EQ(physics::overlapCircle({0, 0}, 0.1f).size(), 1u);
}

}  // namespace
}  // namespace sy::test
