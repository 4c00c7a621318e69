// Spikes, the border and wheels in real levels: enemies wear their ragdoll bodies, parts hang
// two levels under their enemy, and the level's count drops after the frame of the kill mark.
#include <glm/geometric.hpp>

#include "MechanismsFixture.h"
#include "levels/mechanisms/WheelRot.h"
#include "levels/weapons/TNTScript.h"
#include "platform/packages/Chain.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/RigidBody.h"

namespace sy::test {
namespace {

struct HazardsTest : MechanismsTest {
    // Level3: two enemies, at (4, 0) on the ground and (14, 6.4) on a platform.
    void openTwoEnemies() {
        open("Level3");
        frames(2);
        ASSERT_EQ(enemies().size(), 2u);
        ASSERT_EQ(manager().BadPeopleInScene, 2);
    }
    EnemyScript& enemyNear(float x) {
        for (EnemyScript* e : enemies())
            if (std::abs(e->object().position().x - x) < 0.5f) return *e;
        throw std::runtime_error("no enemy there");
    }
    // A loose dynamic box named `name`, dropped from `at`.
    SceneObject& dropped(const std::string& name, Vec2 at) {
        SceneObject& o = engine.createObject(name);
        o.setPosition({at.x, at.y, 0});
        o.add<RigidBody>();
        o.add<BoxCollider>().setSize({0.6f, 0.6f});
        return o;
    }
    static int looseParts(EnemyScript& e) {
        int loose = 0;
        e.object().visit([&](SceneObject& o) {
            if (o.name().find("Char") != std::string::npos && o.get<HingeJoint>() && hingesOn(o) == 0) ++loose;
        }, false);
        return loose;
    }
};

TEST_F(HazardsTest, SpikeTearsThePartOffAndKillsItsEnemyOnceThenLetsFurtherPartsLooseOnly) {
    openTwoEnemies();
    EnemyScript& enemy = enemyNear(4);
    SceneObject* hand = part(enemy, "CharHand");
    ASSERT_TRUE(hand);
    ASSERT_GT(hingesOn(*hand), 0);
    spawn("levels/mechanisms/SpikeTrap", hand->position());
    frames(1);
    EXPECT_EQ(hingesOn(*hand), 0) << "the touching part comes loose";
    EXPECT_TRUE(enemy.IsDead);
    frames(1);
    EXPECT_EQ(manager().BadPeopleInScene, 1) << "counted down once, after the frame of the mark";

    SceneObject* head = part(enemy, "CharHead");
    ASSERT_TRUE(head);
    spawn("levels/mechanisms/SpikeTrap", head->position());
    frames(2);
    EXPECT_EQ(hingesOn(*head), 0) << "a second part of the dead enemy comes loose too";
    EXPECT_EQ(manager().BadPeopleInScene, 1) << "and nothing else changes";
    EXPECT_FALSE(enemyNear(14).IsDead);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(HazardsTest, SpikeSetsTntOffByItsOwnRuleAndReportsTntWithoutItsScriptOnce) {
    open("Level1");
    frames(1);
    // Named so that the TNT's own "Spike" rule does not fire: only the spike's rule can.
    SceneObject& spike = spawn("levels/mechanisms/Spike", {12, 0.4f, 0});
    spike.setName("Hazard");
    SceneObject& tnt = spawn("levels/TNT", {12, 3, 0});
    const Ref<SceneObject> alive(&tnt);
    run(2);
    EXPECT_FALSE(alive) << "the TNT went off and removed itself";

    dropped("TNT dummy", {12, 3});
    dropped("TNT dummy 2", {11, 4});
    run(2);
    EXPECT_EQ(errorsWith("without TNTScript"), 1);
}

TEST_F(HazardsTest, AllyOnASpikeComesLooseAndLosesTheLevel) {
    open("Level1");
    frames(1);
    spawn("levels/mechanisms/Spike", {12, 0.4f, 0});
    SceneObject& ally = dropped("AllieHand", {12, 2});
    SceneObject& anchor = dropped("AllieArm", {12, 2.8f});
    ally.add<HingeJoint>().setConnectedBody(anchor.get<RigidBody>());
    ASSERT_EQ(hingesOn(ally), 1);
    run(1.5);
    EXPECT_EQ(hingesOn(ally), 0);
    GameManager& gm = manager();
    EXPECT_TRUE(gm.GameOver);
    EXPECT_EQ(gm.KnifeOfLevel + gm.BaloonOfLevel + gm.BombOfLevel, 0);
}

TEST_F(HazardsTest, PartsWithoutAGrandparentAreReportedOnceAndLeftAlone) {
    open("Level1");
    frames(1);
    spawn("levels/mechanisms/Spike", {12, 0.4f, 0});
    SceneObject& wheel = spawn("levels/mechanisms/Wheel", {-12, 1.5f, 0});
    wheel.get<RigidBody>()->setVelocity({6, 0});
    dropped("CharLoose", {12, 2});
    dropped("CharLoose2", {11.5f, 3});
    dropped("CharRolledOver", {-9, 0.3f});
    run(2);
    EXPECT_EQ(errorsWith("SpikeBall: a \"Char\" part without a grandparent"), 1);
    EXPECT_EQ(errorsWith("Wheel: a \"Char\" part without a grandparent"), 1);
}

TEST_F(HazardsTest, BorderKillsTheEnemyWhosePartEntersWithoutTearingAndAnAllyLosesTheLevel) {
    openTwoEnemies();
    // Shifted so that its left side covers the enemy at x = 4 and nothing else.
    spawn("levels/mechanisms/Border", {48, 0, 0});
    frames(2);
    EnemyScript& near = enemyNear(4);
    EXPECT_TRUE(near.IsDead);
    EXPECT_EQ(looseParts(near), 0) << "the border tears nothing off";
    EXPECT_FALSE(enemyNear(14).IsDead);
    EXPECT_EQ(manager().BadPeopleInScene, 1);
    EXPECT_FALSE(manager().GameOver);

    dropped("AllieFoot", {4, 10});
    frames(2);
    EXPECT_TRUE(manager().GameOver);
    EXPECT_EQ(manager().KnifeOfLevel, 0);
}

TEST_F(HazardsTest, WheelKillsTheLivingEnemyItRollsIntoAndLeavesADeadOneWhole) {
    openTwoEnemies();
    EnemyScript& living = enemyNear(4);
    SceneObject& wheel = spawn("levels/mechanisms/Wheel", {-2, 1.5f, 0});
    wheel.get<RigidBody>()->setVelocity({10, 0});
    run(1.5);
    EXPECT_TRUE(living.IsDead);
    EXPECT_GE(looseParts(living), 1) << "the struck part came off";
    EXPECT_EQ(manager().BadPeopleInScene, 1);

    EnemyScript& dead = enemyNear(14);
    dead.IsDead = true;  // dead, but its count already taken elsewhere
    SceneObject& second = spawn("levels/mechanisms/Wheel", {9, 8, 0});
    second.get<RigidBody>()->setVelocity({10, 0});
    run(1);
    EXPECT_EQ(looseParts(dead), 0);
    EXPECT_FALSE(dead.forCount);
}

// Level25 is won by cutting the wheel loose to roll down its ramp, under the roof and into the
// enemy; made continuous (swept at every step), the wheel must still roll there. The sweep
// used to stop it against the chain's links it touched, at every step, and the level was lost.
TEST_F(HazardsTest, AContinuousWheelCutLooseStillRollsDownItsRamp) {
    open("Level25");
    SceneObject* wheel = find("Wheel");
    ASSERT_NE(wheel, nullptr);
    wheel->get<RigidBody>()->setCollisionDetection(CollisionDetection::Continuous);
    frames(20);
    Chain* chain = engine.findFirst<Chain>();
    ASSERT_NE(chain, nullptr);
    const std::vector<SceneObject*> links = chain->liveLinks();
    ASSERT_GE(links.size(), 3u);
    const Vec3 at = links[links.size() / 2]->position();
    press({at.x - 1.5f, at.y});
    for (int k = 1; k <= 6; ++k) hold({at.x - 1.5f + 0.5f * float(k), at.y});
    release({at.x + 1.5f, at.y});
    run(8);
    EXPECT_TRUE(manager().gamewin);
}

TEST_F(HazardsTest, WheelRotTurnsHalfATurnAboutItsVerticalAxisInOneSecond) {
    open("Level1");
    SceneObject& spinner = engine.createObject("Spinner");
    spinner.setLocalEulerAngles({0, 0, 30});
    spinner.add<WheelRot>();
    frames(1);  // the first frame starts it
    const Quat before = spinner.localRotation();
    frames(60);
    const Quat expected = before * quatFromEuler({0, 180, 0});
    EXPECT_NEAR(std::abs(glm::dot(spinner.localRotation(), expected)), 1.0f, 1e-4f);
}

}  // namespace
}  // namespace sy::test
