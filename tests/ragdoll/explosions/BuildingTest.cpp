// Breakable buildings: the destructible-sprite package's impact component reports each impact,
// hits with a Damage wear the building's health and the one that takes it below 0 breaks it.
#include "ragdoll/PhysicsFixture.h"
#include "platform/packages/SpriteFracturer.h"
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

}  // namespace
