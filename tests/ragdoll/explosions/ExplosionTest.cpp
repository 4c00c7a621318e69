// Explosions on real bodies: the shove and its sign, the 3 seconds without balance and the
// balance that stays off when the explosion object goes first; bombs and the blast's own life,
// in which it hits the breakable things in its reach once.
#include "platform/packages/SpriteImpact.h"
#include "ragdoll/PhysicsFixture.h"
#include "ragdoll/balance/Balance.h"
#include "ragdoll/explosions/BlastWave.h"
#include "ragdoll/explosions/Bomb.h"
#include "ragdoll/explosions/ExplosionImpect.h"

using namespace sy;

namespace {

struct Explosions : test::PhysicsTest {
    PhysicsSettings settings() override {
        PhysicsSettings s;
        s.gravity = {0, 0};  // only the shove moves the part
        return s;
    }

    // A balanced hip part of 1 kg at (x, 1).
    SceneObject& hip(float x) {
        SceneObject& o = box("Hips", {x, 1});
        o.add<Balance>();
        return o;
    }
    // An explosion object at (x, y) whose solid circle reaches the part.
    SceneObject& explosion(Vec2 at, float radius = 3) {
        SceneObject& o = engine.createObject("Explosion");
        o.setPosition({at.x, at.y, 0});
        o.add<CircleCollider>().setRadius(radius);
        o.add<ExplosionImpect>().speed = 10;
        return o;
    }
};

TEST_F(Explosions, ShoveIsTheExplosionsPositionScaledAndSignedBySide) {
    struct Case {
        float hipX;
        Vec2 force;
    } cases[] = {{2, {-40, -10}}, {6, {40, 10}}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.hipX);
        SceneObject& part = hip(c.hipX);
        frames(1, 0.02f);  // the part exists in the world before the blast appears
        SceneObject& blast = explosion({4, 1});
        frames(1, 0.02f);  // one step: the contact begins and the shove is queued
        ASSERT_FALSE(part.get<Balance>()->enabled());
        EXPECT_FLOAT_EQ(blast.get<ExplosionImpect>()->Force.x, 4);
        blast.get<CircleCollider>()->setEnabled(false);
        RigidBody& body = *part.get<RigidBody>();
        const Vec2 before = body.velocity();
        frames(1, 0.02f);  // the next step adds one step's worth of the force to 1 kg
        const Vec2 dv = body.velocity() - before;
        // The blast's solid circle also pushes the part out of it; the shove is what is left
        // along the force's direction after that.
        EXPECT_GT(dv.x * c.force.x, 0);
        EXPECT_NEAR(dv.x, c.force.x * 0.02f, 0.05f);
        EXPECT_NEAR(dv.y, c.force.y * 0.02f, 0.05f);
        destroy(part);
        destroy(blast);
        frames(1, 0.02f);
    }
}

TEST_F(Explosions, BalanceComesBackAfterThreeSecondsWhileTheExplosionLives) {
    SceneObject& part = hip(2);
    frames(1, 0.02f);
    explosion({4, 1});
    frames(1, 0.02f);
    Balance& balance = *part.get<Balance>();
    ASSERT_FALSE(balance.enabled());
    frames(145, 0.02f);  // 2.9 s
    EXPECT_FALSE(balance.enabled());
    frames(6, 0.02f);
    EXPECT_TRUE(balance.enabled());
}

TEST_F(Explosions, BalanceStaysOffWhenTheExplosionGoesFirst) {
    SceneObject& part = hip(2);
    frames(1, 0.02f);
    SceneObject& blast = explosion({4, 1});
    frames(1, 0.02f);
    ASSERT_FALSE(part.get<Balance>()->enabled());
    destroy(blast, 1.0f);
    frames(200, 0.02f);
    EXPECT_FALSE(part.get<Balance>()->enabled());
}

TEST_F(Explosions, PartWithoutBalanceIsNotPushed) {
    SceneObject& part = box("Crate", {2, 1});
    frames(1, 0.02f);
    SceneObject& blast = explosion({4, 1});
    frames(1, 0.02f);
    blast.get<CircleCollider>()->setEnabled(false);
    const Vec2 before = part.get<RigidBody>()->velocity();
    frames(1, 0.02f);
    EXPECT_NEAR(part.get<RigidBody>()->velocity().x, before.x, 1e-4f);
    EXPECT_NEAR(part.get<RigidBody>()->velocity().y, before.y, 1e-4f);
    EXPECT_EQ(blast.get<ExplosionImpect>()->Force, Vec2(0, 0));  // the hook stopped at once
}

TEST_F(Explosions, BombSpawnsItsEffectWhereItIs) {
    SceneObject& fx = engine.createObject("BoomFx");
    SceneObject& bomb = engine.createObject("Bomb");
    bomb.setPosition({3, -2, 1});
    bomb.add<Bomb>().FX.reset(&fx);
    bomb.get<Bomb>()->BlastFX();
    SceneObject* clone = nullptr;
    engine.visitLive([&](SceneObject& o) { if (o.name() == "BoomFx(Clone)") clone = &o; }, true);
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->position(), (Vec3{3, -2, 1}));
    EXPECT_EQ(clone->parent(), nullptr);
}

TEST_F(Explosions, BlastTouchesOnceAndOutlivesTheKnockedBalance) {
    SceneObject& part = hip(2);
    frames(1, 0.02f);
    SceneObject& blast = explosion({4, 1});
    blast.add<BlastWave>();
    Ref<SceneObject> alive(&blast);
    frames(1, 0.02f);
    EXPECT_FALSE(part.get<Balance>()->enabled());
    EXPECT_FALSE(blast.get<CircleCollider>()->enabled());  // off after its first step
    frames(160, 0.02f);  // 3.2 s
    EXPECT_TRUE(alive);
    EXPECT_TRUE(part.get<Balance>()->enabled());
    frames(50, 0.02f);
    EXPECT_FALSE(alive);  // gone after its life of 4 s
}

// Breakables stand on colliders without a body as the blast does, so no contact tells them of
// it: the blast finds those its solid circle reaches. Each gets one impact by the blast, at the
// point of its box nearest the blast; one on a moving body that met the blast in the step's
// contacts is not hit a second time.
TEST_F(Explosions, BlastHitsEachBreakableInItsReachOnce) {
    struct Case {
        const char* what;
        Vec2 at;
        bool dynamic;
        int impacts;
        Vec2 point;
    } cases[] = {
        {"static, right of the blast", {6, 1}, false, 1, {5, 1}},
        {"static, above and left", {2, 4}, false, 1, {3, 3}},
        {"static, out of reach", {9, 1}, false, 0, {0, 0}},
        {"on a body", {6, 1}, true, 1, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SceneObject& building = c.dynamic ? box("Shed", c.at, nullptr, {2, 2}) : wall("Shed", c.at, {2, 2});
        SpriteImpact& impact = building.add<SpriteImpact>();
        frames(1, 0.02f);
        SceneObject& blast = explosion({4, 1}, 2.5f);
        blast.add<BlastWave>();
        frames(3, 0.02f);
        EXPECT_EQ(impact.impactCount(), c.impacts);
        if (c.impacts > 0) {
            EXPECT_EQ(impact.lastImpactor(), &blast);
            if (!c.dynamic) {
                // Within the physics skin of the box.
                EXPECT_NEAR(impact.lastImpactPoint().x, c.point.x, 0.02f);
                EXPECT_NEAR(impact.lastImpactPoint().y, c.point.y, 0.02f);
            }
        }
        destroy(building);
        destroy(blast);
        frames(1, 0.02f);
    }
}

}  // namespace
