/*
 * Breaks a building sprite into falling pieces and checks that nothing is lost or doubled on the
 * way. Areas and pixels of the pieces, plus whatever stays on the building, are summed and
 * compared with the whole sprite. SpriteImpact supplies the place of the hit: the tests either
 * call it directly, hand it a made-up contact, or let a real ball land and have its event start
 * the fracture. With a radius set, the part left over remains on the building and can be fractured
 * again.
 */
#include <gtest/gtest.h>

#include "PackageTestSupport.h"
#include "platform/core/Reflect.h"
#include "platform/packages/SpriteFracturer.h"
#include "platform/packages/SpriteImpact.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CircleCollider.h"
#include "platform/physics/Contact.h"
#include "platform/physics/PolygonCollider.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/SpriteRenderer.h"

using namespace sy;
using sy::test::shapeSprite;
using sy::test::visibleArea;

namespace {

// A building-like block with a rounded top: concave nowhere, but not a plain box either.
constexpr const char* kBuilding =
    R"({"shapes": [{"shape": "roundedBox", "size": [2, 3], "radius": 0.3, "fill": "#c9ada7",
                    "outline": {"color": "#1b1b1f", "width": 0.06}}], "size": [2, 3], "pixelsPerUnit": 50})";

// Sums over the paths because one collider may hold several separate rings.
float polygonArea(const PolygonCollider& c) {
    float sum = 0;
    for (int i = 0; i < c.pathCount(); ++i) sum += area(c.path(i));
    return sum;
}

// Counts pixels with any alpha at all, unlike visibleArea with its threshold of 128, so faint edge
// pixels are included. The loop starts at 3 because alpha is the last of the four bytes of a
// pixel.
long long visiblePixels(const Image& img) {
    long long n = 0;
    for (size_t i = 3; i < img.pixels.size(); i += 4) n += img.pixels[i] > 0;
    return n;
}

struct FractureTest : sy::test::PhysicsScene {
    SceneObject* building = nullptr;
    SpriteFracturer* fracturer = nullptr;
    std::shared_ptr<const Sprite> sprite = shapeSprite(kBuilding);

    void SetUp() override {
        PhysicsScene::SetUp();
        building = &engine.createObject("Building");
        // With a size of 2 by 3 the building covers x from 3 to 5 and y from 0 to 3; the hit
        // points below are chosen from this.
        building->setPosition({4, 1.5f, 0});
        building->add<SpriteRenderer>().setSprite(sprite);
        building->add<BoxCollider>().setSize({2, 3});
        fracturer = &building->add<SpriteFracturer>();
        fracturer->pieceCount = 8;
        // A fixed seed keeps the break the same from run to run.
        fracturer->seed = 7;
        steps(1);
    }
};

TEST_F(FractureTest, PiecesShareOutTheSpritesVisibleArea) {
    const std::vector<SceneObject*> pieces = fracturer->fracture();
    // Somewhat fewer pieces than the 8 asked for are accepted.
    ASSERT_GE(pieces.size(), 6u);
    float pieceArea = 0;
    long long pixels = 0;
    for (SceneObject* p : pieces) {
        auto* body = p->get<RigidBody>();
        auto* poly = p->get<PolygonCollider>();
        auto* r = p->get<SpriteRenderer>();
        // Stops the test before a missing component is dereferenced below.
        ASSERT_TRUE(body && poly && r && r->sprite.get());
        EXPECT_EQ(body->bodyType(), BodyType::Dynamic);
        pieceArea += polygonArea(*poly);
        pixels += visiblePixels(r->sprite->image());
        // Pieces start at the building's own position, so their polygons are offsets in its local
        // space and the break causes no jump.
        EXPECT_EQ(p->position(), building->position());
    }
    EXPECT_NEAR(pieceArea, visibleArea(*sprite), 0.02f * visibleArea(*sprite));
    // Pixels are compared exactly, while the area above gets 2 percent because polygon edges only
    // approximate the picture's outline.
    EXPECT_EQ(pixels, visiblePixels(sprite->image())) << "every visible pixel lands in one piece";

    // The object stays, with nothing visible and no shape left.
    EXPECT_FALSE(building->dying());
    EXPECT_EQ(building->get<SpriteRenderer>()->sprite.get(), nullptr);
    EXPECT_FALSE(building->get<BoxCollider>()->enabled());
    EXPECT_TRUE(fracturer->nothingLeft());
    EXPECT_TRUE(fracturer->fracture().empty()) << "a fracture of nothing does nothing";

    steps(30);
    for (SceneObject* p : pieces) EXPECT_LT(p->position().y, 1.5f) << "the pieces fall as bodies of their own";
}

TEST_F(FractureTest, WithARadiusOnlyThePiecesAroundTheImpactBreakOff) {
    auto& impact = building->add<SpriteImpact>();
    fracturer->radius = 0.8f;
    fracturer->pieceCount = 12;
    // The recorded point is where the fracture starts. In the building's local space it is (-0.8,
    // 1.3).
    impact.impact(nullptr, {3.2f, 2.8f}, 5);  // the top-left corner
    const float total = visibleArea(*sprite);

    auto first = fracturer->fracture();
    ASSERT_FALSE(first.empty());
    float broken = 0;
    for (SceneObject* p : first) {
        broken += polygonArea(*p->get<PolygonCollider>());
        // Path points are local, with x from -1 to 1 across the building, so 0.2 is just right of
        // its middle.
        EXPECT_LT(centroid(p->get<PolygonCollider>()->path(0)).x, 0.2f) << "pieces come from the left, near the hit";
    }
    float left = 0;
    for (auto& ring : fracturer->remaining()) left += area(ring);
    EXPECT_GT(left, 0.3f * total);
    // What broke off and what remains must add up to the whole, again within 2 percent.
    EXPECT_NEAR(broken + left, total, 0.02f * total);
    const auto* rest = building->get<SpriteRenderer>()->sprite.get();
    ASSERT_NE(rest, nullptr);
    EXPECT_LT(visiblePixels(rest->image()), visiblePixels(sprite->image()));
    // The building began with a box; what is left has an irregular outline and so gets a polygon.
    auto* poly = building->get<PolygonCollider>();
    ASSERT_NE(poly, nullptr);
    EXPECT_NEAR(polygonArea(*poly), left, 1e-3f);
    // A frame passes before the points are queried, so the world has taken up the new shape.
    steps(1);
    EXPECT_FALSE(poly->overlapPoint({3.2f, 2.8f})) << "the hit corner is gone";
    EXPECT_TRUE(poly->overlapPoint({4.8f, 0.3f})) << "the far corner stays";

    // A second fracture acts on what is left.
    impact.impact(nullptr, {4.8f, 0.3f}, 5);
    auto second = fracturer->fracture();
    ASSERT_FALSE(second.empty());
    float leftAfter = 0;
    for (auto& ring : fracturer->remaining()) leftAfter += area(ring);
    EXPECT_LT(leftAfter, left);
}

TEST_F(FractureTest, ItsOwnDebrisIsNoImpact) {
    auto& impact = building->add<SpriteImpact>();
    fracturer->radius = 0.8f;
    // This direct call is the first impact counted; the contacts below are measured against it.
    impact.impact(nullptr, {3.2f, 2.8f}, 5);
    auto pieces = fracturer->fracture();
    ASSERT_FALSE(pieces.empty());
    SceneObject& stranger = engine.createObject("Stranger");
    Contact contact;
    contact.relativeVelocity = {0, -10};
    contact.points = {{3.5f, 2.0f}};
    // The contact comes from a piece the building has just shed, which must not count as a hit and
    // set off another break.
    contact.object = pieces[0];
    impact.onContactBegin(contact);
    EXPECT_EQ(impact.impactCount(), 1) << "a piece tumbling off what is left";
    contact.object = &stranger;
    impact.onContactBegin(contact);
    EXPECT_EQ(impact.impactCount(), 2);
    EXPECT_EQ(impact.lastImpactor(), &stranger);
    // The contact's speed is 10, the length of (0, -10), so a minimum of 20 rejects the same
    // contact that counted a moment ago.
    impact.minimumSpeed = 20;
    impact.onContactBegin(contact);
    EXPECT_EQ(impact.impactCount(), 2) << "too slow to count";
}

// The building of a level: every hit by a ball fires the impact event, which breaks it.
struct HitCounter : Behaviour {
    int hits = 0;
    void Hit() { ++hits; }
    // Makes Hit reachable by its name, which is how the impact event below is bound to it.
    static void reflect(TypeBuilder<HitCounter>& t) { t.op("Hit", &HitCounter::Hit); }
};

TEST_F(FractureTest, ImpactRecordsTheHitterAndFiresItsEvent) {
    // Registered before the event is bound, because event lists find their targets' types by
    // registration.
    registerType<HitCounter>("HitCounter");
    auto& impact = building->add<SpriteImpact>();
    auto& counter = building->add<HitCounter>();
    impact.onImpact.add(counter, "Hit");
    impact.onImpact.add(*fracturer, "Fracture");

    SceneObject& ball = engine.createObject("Ball");
    ball.setPosition({4, 4, 0});
    ball.add<RigidBody>();
    ball.add<CircleCollider>();
    // Plays up to 100 frames, two seconds, and stops at the first hit so that later contacts
    // cannot raise the count.
    for (int i = 0; i < 100 && counter.hits == 0; ++i) steps(1);
    ASSERT_EQ(counter.hits, 1);
    EXPECT_EQ(impact.lastImpactor(), &ball);
    // The roof is at y 3, so a point above 2.5 shows that the ball struck the top.
    EXPECT_GT(impact.lastImpactPoint().y, 2.5f);
    EXPECT_TRUE(fracturer->nothingLeft()) << "the bound fracture ran";
    destroy(ball);
    steps(1);
    EXPECT_EQ(impact.lastImpactor(), nullptr) << "a weak reference";
}

}  // namespace
