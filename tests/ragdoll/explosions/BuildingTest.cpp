// Breakable buildings: the destructible-sprite package's impact component reports each impact,
// hits with a Damage wear the building's health and the one that takes it below 0 breaks it.
// In the playground scene the pieces are debris: they fall onto the ground, settle, sleep and
// fade; a scene keeps a bounded number of them.
#include <algorithm>
#include <cmath>
#include <map>
#include <glm/geometric.hpp>

#include "ragdoll/PhysicsFixture.h"
#include "support/GameFixture.h"
#include "platform/packages/FracturePiece.h"
#include "platform/packages/SpriteFracturer.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "platform/packages/SpriteImpact.h"
#include "platform/render/SpriteRenderer.h"
#include "ragdoll/explosions/BuldingDamage.h"
#include "ragdoll/Damage.h"

using namespace sy;

namespace {

struct Buildings : test::PhysicsTest {
    BuldingDamage& building() {
        SceneObject& b = dormant("Building");
        Image wall(60, 120);
        for (auto& byte : wall.pixels) byte = 255;
        b.add<SpriteRenderer>().sprite = AssetRef<Sprite>{"wall", Sprite::fromImage("wall", wall)};
        auto& impact = b.add<SpriteImpact>();
        b.add<SpriteFracturer>().seed = 7;
        auto& damage = b.add<BuldingDamage>();
        impact.onImpact.add(damage, "GetDamge");
        b.setActive(true);
        return damage;
    }
    SceneObject& rock(int damage) {
        SceneObject& r = engine.createObject("Rock");
        if (damage >= 0) r.add<Damage>().DamgeValue = damage;
        return r;
    }
};

TEST_F(Buildings, ThirdHitOfFortyBreaksIt) {
    BuldingDamage& b = building();
    SpriteImpact& impact = *b.object().get<SpriteImpact>();
    SpriteFracturer& fracturer = *b.object().get<SpriteFracturer>();
    SceneObject& r = rock(40);
    impact.impact(&r, {0, 0}, 5);
    impact.impact(&r, {0, 0}, 5);
    EXPECT_FLOAT_EQ(b.Health, 20);
    EXPECT_EQ(fracturer.fractureCount(), 0);
    impact.impact(&r, {0, 0}, 5);
    EXPECT_FLOAT_EQ(b.Health, -20);
    EXPECT_EQ(fracturer.fractureCount(), 1);
}

TEST_F(Buildings, ImpactWithoutDamageChangesNothing) {
    BuldingDamage& b = building();
    SpriteImpact& impact = *b.object().get<SpriteImpact>();
    impact.impact(&rock(-1), {0, 0}, 5);
    b.GetDamge();  // also when called with no impactor at all
    EXPECT_FLOAT_EQ(b.Health, 100);
}

TEST_F(Buildings, WithoutAFracturerHealthStillFalls) {
    SceneObject& o = dormant("Shed");
    auto& impact = o.add<SpriteImpact>();
    auto& b = o.add<BuldingDamage>();
    impact.onImpact.add(b, "GetDamge");
    o.setActive(true);
    SceneObject& r = rock(150);
    impact.impact(&r, {0, 0}, 1);
    EXPECT_FLOAT_EQ(b.Health, -50);
}

struct BrokenBuildings : test::GameTest {
    std::vector<FracturePiece*> pieces() { return engine.findAll<FracturePiece>(); }
    // Runs the playground until its rocks have broken the building.
    BuldingDamage& breakTheBuilding() {
        open("Playground");
        auto* building = engine.findFirst<BuldingDamage>();
        EXPECT_NE(building, nullptr);
        for (int i = 0; i < 60 * 30 && building->Health >= 0; ++i) frames(1);
        EXPECT_LT(building->Health, 0) << "the rocks never broke the building";
        return *building;
    }
    // Leaves the debris alone: no more rocks or blasts (those about go now, rather than from
    // under the heap later), and no standing figures beside it (whether those sleep is the
    // ragdolls' business, and a heap touching one sleeps with it).
    void stopTheRest() {
        for (const char* name : {"BuildingDropper", "RockDropper", "BoulderDropper", "MachineDropper", "Blaster",
                                 "BlastRagdollA", "BlastRagdollB"})
            if (SceneObject* o = find(name)) o->setActive(false);
        for (size_t i = 0; i < engine.activeScene().rootCount(); ++i)
            if (SceneObject* r = engine.activeScene().root(i); r->name() == "Rock(Clone)" || r->name() == "Boulder(Clone)" || r->name() == "Blast(Clone)")
                destroy(*r);
        frames(1);
    }
};

TEST_F(BrokenBuildings, PiecesFallSettleOnTheGroundSleepAndFadeAfterResting) {
    BuldingDamage& building = breakTheBuilding();
    const SpriteFracturer& fracturer = *building.object().get<SpriteFracturer>();
    stopTheRest();
    const double brokeAt = engine.clock().time;
    const auto broken = pieces();
    ASSERT_GE(broken.size(), 6u) << "the pieces went at once";
    for (FracturePiece* p : broken) {
        const RigidBody* body = p->object().get<RigidBody>();
        ASSERT_NE(body, nullptr);
        EXPECT_EQ(body->bodyType(), BodyType::Dynamic);
    }
    const float restTime = fracturer.restTime;
    ASSERT_GT(restTime, 2);

    // Well before they could fade they lie in a heap on the ground (its top is at y 0), lower
    // than the building stood, still and mostly asleep, and none is fading yet. A piece or two
    // may tumble off the end of the ground (7.5 units beyond the building) and go; no other.
    std::map<const FracturePiece*, Bounds> lastSeen;
    for (const double until = engine.clock().time + restTime * 0.75; engine.clock().time < until;) {
        for (FracturePiece* p : pieces()) lastSeen[p] = p->object().get<Collider>()->bounds();
        frames(1);
    }
    const auto stayed = pieces();
    for (FracturePiece* p : broken) {
        if (std::find(stayed.begin(), stayed.end(), p) != stayed.end()) continue;
        EXPECT_TRUE(lastSeen[p].max.y < -1 && std::fabs(lastSeen[p].center().x) > 20) << "a piece went from the heap";
    }
    ASSERT_GE(stayed.size() * 4, broken.size() * 3) << "most pieces should stay on the ground";
    int onGround = 0, asleep = 0;
    for (FracturePiece* p : pieces()) {
        const Bounds b = p->object().get<Collider>()->bounds();
        EXPECT_GT(b.min.y, -0.1f) << p->object().name() << " sank into the ground";
        EXPECT_LT(b.min.y, 7.0f) << p->object().name() << " did not come down";
        EXPECT_GT(p->restedFor(), 0.2f) << p->object().name() << " is still moving";
        EXPECT_FALSE(p->fading());
        onGround += b.min.y < 0.1f;
        asleep += !p->object().get<RigidBody>()->isAwake();
    }
    EXPECT_GE(onGround * 3, int(broken.size())) << "the heap should stand on the ground";
    EXPECT_GE(asleep * 2, int(broken.size())) << "most settled pieces should be asleep";

    // A settled piece can still be pushed: the one on top of the heap, which nothing holds down
    // (one under the others, pushed into them, moves them all).
    const auto settled = pieces();
    FracturePiece* top = *std::max_element(settled.begin(), settled.end(), [](FracturePiece* a, FracturePiece* b) {
        return a->object().get<Collider>()->bounds().max.y < b->object().get<Collider>()->bounds().max.y;
    });
    RigidBody& pushed = *top->object().get<RigidBody>();
    const Vec2 before = pushed.worldCenterOfMass();
    pushed.addForce({-3 * pushed.mass(), 2 * pushed.mass()}, ForceMode::Impulse);
    frames(10);
    EXPECT_GT(glm::length(pushed.worldCenterOfMass() - before), 0.2f);

    // Each fades only once it has rested long enough (or, never settling, has grown old), and
    // then goes, leaving nothing behind.
    const double deadline = brokeAt + FracturePiece::kRestlessFactor * restTime + fracturer.fadeTime + 0.5;
    while (!pieces().empty() && engine.clock().time < deadline) {
        const bool young = engine.clock().time - brokeAt < FracturePiece::kRestlessFactor * restTime - 0.1;
        for (FracturePiece* p : pieces()) {
            if (young && p->fading()) {
                EXPECT_GE(p->restedFor(), restTime - 0.05f) << p->object().name() << " faded before it rested";
            }
        }
        frames(1);
    }
    EXPECT_TRUE(pieces().empty());
    EXPECT_EQ(FracturePiece::count(), 0);
    int left = 0;
    engine.visitLive([&](SceneObject& o) { left += o.name().find(" piece ") != std::string::npos; }, true);
    EXPECT_EQ(left, 0);
}

TEST_F(BrokenBuildings, ASceneKeepsABoundedNumberOfPiecesAndTheOldestFadeFirst) {
    open("Playground");
    stopTheRest();
    ASSERT_NE(find("Building"), nullptr);
    SceneObject& original = *find("Building");
    std::vector<FracturePiece*> first;
    int made = 0;
    for (int k = 0; made <= FracturePiece::kMaxPieces + 12; ++k) {
        SceneObject& copy = engine.instantiate(original);
        copy.setPosition({-16.0f + 5.0f * float(k % 7), 4.0f + 9.0f * float(k / 7), 0});
        const auto broken = copy.get<SpriteFracturer>()->fracture();
        if (k == 0)
            for (SceneObject* p : broken) first.push_back(p->get<FracturePiece>());
        made += int(broken.size());
        frames(1);
    }
    ASSERT_FALSE(first.empty());
    const auto live = pieces();
    const auto fading = std::count_if(live.begin(), live.end(), [](FracturePiece* p) { return p->fading(); });
    EXPECT_EQ(int(live.size()) - int(fading), FracturePiece::kMaxPieces);
    for (FracturePiece* p : first) EXPECT_TRUE(p->fading()) << "the oldest pieces make room first";
    // The ones that made room are gone after their fade; the newest stay.
    run(first.front()->fadeTime + 0.5);
    EXPECT_EQ(FracturePiece::count(), FracturePiece::kMaxPieces);
}

}  // namespace
