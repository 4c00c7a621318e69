// The game's own ragdoll and effect templates, loaded from the asset folder into a whole engine
// (physics, render, UI, audio): their shape as the behaviours rely on it, and a figure that
// stands on a ground and then falls when knocked.
#include <gtest/gtest.h>

#include "RagdollFixture.h"
#include "app/CommandLine.h"
#include "app/Systems.h"
#include "platform/core/Assets.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderBackend.h"
#include "platform/services/Settings.h"
#include "platform/render/SpriteRenderer.h"
#include "ragdoll/balance/Balance.h"
#include "ragdoll/parts/BodyParts.h"
#include "ragdoll/parts/ChestPart.h"
#include "ragdoll/parts/FreeBodyParts.h"
#include "ragdoll/parts/FreeChestPart.h"
#include "ragdoll/balance/PlayerHandler.h"
#include "ragdoll/skins/ReggdolFreetoPlay.h"

using namespace sy;

namespace {

struct Templates : test::RagdollTest {
    Assets assets{STICKYARD_SOURCE_ASSETS};
    std::unique_ptr<Systems> systems;

    void SetUp() override {
        RagdollTest::SetUp();
        engine.setAssets(&assets);
        systems = std::make_unique<Systems>(engine, assets, Options{}, std::make_unique<HeadlessBackend>(1280, 720), false);
    }
    void TearDown() override { systems.reset(); }

    SceneObject& spawn(const std::string& id, Vec2 at = {0, 0}) {
        std::string error;
        SceneObject* t = assets.templateRoot(id, error);
        if (!t) ADD_FAILURE() << error;
        return instantiate(*t, Vec3{at.x, at.y, 0}, Quat{1, 0, 0, 0});
    }
};

const char* const kParts[] = {"Hips", "Chest", "Stomch", "Head", "Leg", "Foot",
                              "Leg1", "Foot1", "Elbow", "Hand", "Elbow1", "Hand1"};

TEST_F(Templates, FiguresHaveTwelveTwoLayerPartsOnHinges) {
    for (const char* id : {"ragdoll/stickman_free", "ragdoll/PlayerLeft", "ragdoll/PlayerRight"}) {
        SCOPED_TRACE(id);
        SceneObject& root = spawn(id);
        const std::string prefix = std::string(id) == "ragdoll/stickman_free" ? "" : "Char";
        ASSERT_EQ(root.childCount(), 12u);
        EXPECT_EQ(root.child(1)->name(), prefix + "Chest");  // what the camera follows
        int hinges = 0;
        for (size_t i = 0; i < 12; ++i) {
            SceneObject& p = *root.child(i);
            EXPECT_EQ(p.name(), prefix + kParts[i]);
            EXPECT_NE(p.get<RigidBody>(), nullptr);
            EXPECT_NE(p.get<Collider>(), nullptr);
            ASSERT_NE(p.get<SpriteRenderer>(), nullptr);
            EXPECT_TRUE(p.get<SpriteRenderer>()->sprite);
            ASSERT_NE(p.child(0), nullptr);
            const SpriteRenderer* inner = p.child(0)->get<SpriteRenderer>();
            ASSERT_NE(inner, nullptr);
            EXPECT_LT(inner->sortingOrder, p.get<SpriteRenderer>()->sortingOrder);  // drawn under the skin
            if (HingeJoint* j = p.get<HingeJoint>()) {
                ++hinges;
                EXPECT_TRUE(j->useLimits());
                EXPECT_NE(j->connectedBody(), nullptr);
            }
        }
        EXPECT_EQ(hinges, 11);  // a tree over twelve parts
        destroy(root);
        frames(1);
    }
}

TEST_F(Templates, SandboxFigureCarriesTheSandboxRules) {
    SceneObject& root = spawn("ragdoll/stickman_free");
    auto* skin = root.get<ReggdolFreetoPlay>();
    ASSERT_NE(skin, nullptr);
    EXPECT_EQ(skin->Hand1.get(), root.findChild("Hand1")->get<SpriteRenderer>());
    EXPECT_NE(root.findChild("Chest")->get<FreeChestPart>(), nullptr);
    EXPECT_EQ(root.findChild("Chest")->get<FreeChestPart>()->InerBody.size(), 1u);
    int balanced = 0;
    for (size_t i = 0; i < root.childCount(); ++i) {
        SceneObject& p = *root.child(i);
        if (p.name() != "Chest") {
            EXPECT_NE(p.get<FreeBodyParts>(), nullptr) << p.name();
        }
        if (Balance* b = p.get<Balance>()) {
            ++balanced;
            EXPECT_LT(b->force / 30.0f, 1.0f);  // sways back even at 30 frames per second
        }
    }
    EXPECT_GE(balanced, 3);
    EXPECT_NE(root.findChild("Head/Hat"), nullptr);
}

TEST_F(Templates, LevelFiguresFreezeAndBleedOutsideTheSandbox) {
    SceneObject& root = spawn("ragdoll/PlayerLeft");
    frames(1);
    auto* handler = root.get<PlayerHandler>();
    ASSERT_NE(handler, nullptr);
    EXPECT_EQ(handler->RB.size(), 12u);
    EXPECT_NE(root.findChild("CharChest")->get<ChestPart>(), nullptr);
    EXPECT_NE(root.findChild("CharHand1")->get<BodyParts>(), nullptr);
    EXPECT_EQ(handler->Elbow1.get(), root.findChild("CharElbow1")->get<SpriteRenderer>());
}

TEST_F(Templates, SandboxFigureStandsOnAGroundUntilKnocked) {
    SceneObject& ground = createObject("Ground");
    ground.setPosition({0, -0.5f, 0});
    ground.add<BoxCollider>().setSize({40, 1});
    SceneObject& root = spawn("ragdoll/stickman_free", {0, 0.05f});
    SceneObject& chest = *root.findChild("Chest");
    frames(180);  // 3 s
    EXPECT_GT(chest.position().y, 2.0f);  // still standing
    EXPECT_LT(std::abs(chest.position().x), 1.0f);
    // Knock its balance out and push it: it falls like a body.
    for (size_t i = 0; i < root.childCount(); ++i)
        if (Balance* b = root.child(i)->get<Balance>()) b->setEnabled(false);
    chest.get<RigidBody>()->addForce({300, 0}, ForceMode::Impulse);
    frames(180);
    EXPECT_LT(chest.position().y, 1.2f);
}

TEST_F(Templates, EffectsLoadAndRemoveThemselves) {
    for (const char* id : {"effects/blood", "effects/sparks"}) {
        SceneObject& fx = spawn(id);
        Ref<SceneObject> alive(&fx);
        frames(70);
        EXPECT_FALSE(alive) << id;
    }
    SceneObject& blast = spawn("effects/blast");
    Ref<SceneObject> alive(&blast);
    frames(60 * 3 + 30);
    EXPECT_TRUE(alive);  // outlives the 3 seconds of a knocked balance
    frames(60);
    EXPECT_FALSE(alive);
}


// Throws at up to 80 m/s into a wall 1 unit thick and down onto the ground: the figure, a rock
// and a knife (a thin blade made here) bounce off; no part ends inside or beyond either. At 80
// m/s a part crosses 1.6 units a step, so without the sweep of fast bodies they pass.
TEST_F(Templates, ThrownBodiesNeverEndInsideOrBeyondAWallOrTheGround) {
    enum Thing { Figure, Rock, Knife };
    for (Thing thing : {Figure, Rock, Knife})
        for (bool intoGround : {false, true})
            for (float speed : {20.0f, 35.0f, 53.0f, 65.0f, 80.0f}) {
                SCOPED_TRACE(std::to_string(int(thing)) + (intoGround ? " ground " : " wall ") + std::to_string(speed));
                SceneObject& ground = createObject("Ground");
                ground.setPosition({0, -0.5f, 0});
                ground.add<BoxCollider>().setSize({200, 1});
                SceneObject& wall = createObject("Wall");
                wall.setPosition({12, 5, 0});
                wall.add<BoxCollider>().setSize({1, 10});
                const Vec2 from = intoGround ? Vec2{0, 6} : Vec2{0, 3};
                const Vec2 velocity = intoGround ? Vec2{0.3f * speed, -speed} : Vec2{speed, 0.05f * speed};
                SceneObject* thrown = nullptr;
                if (thing == Figure) thrown = &spawn("ragdoll/stickman_free", {from.x, from.y - 1.6f});
                if (thing == Rock) thrown = &spawn("playground/rock", from);
                if (thing == Knife) {
                    thrown = &createObject("Knife");
                    thrown->setPosition({from.x, from.y, 0});
                    thrown->setEulerAngles({0, 0, intoGround ? 80.0f : 5.0f});
                    thrown->add<RigidBody>().setMass(0.3f);
                    thrown->add<BoxCollider>().setSize({0.6f, 0.06f});
                }
                std::vector<RigidBody*> bodies;
                thrown->getAllInChildren(bodies);
                frames(1);
                for (RigidBody* b : bodies) b->setVelocity(velocity);
                for (int i = 0; i < 90; ++i) {
                    frames(1);
                    for (RigidBody* b : bodies) {
                        const Vec2 p = b->position();
                        ASSERT_LT(p.x, 11.5f) << b->object().name() << " inside or beyond the wall, frame " << i;
                        ASSERT_GT(p.y, 0.0f) << b->object().name() << " inside or under the ground, frame " << i;
                    }
                }
                destroy(*thrown);
                destroy(ground);
                destroy(wall);
                frames(1);
            }
}

// Figures spawned one into another, a tenth of a second apart at one point in the air (as the
// sandbox's item buttons spawn them), fall onto the ground together: parts swept for being fast
// must not stop one another, which left the whole cloud hanging where it was spawned.
TEST_F(Templates, FiguresSpawnedIntoOneAnotherFallToTheGround) {
    SceneObject& ground = createObject("Ground");
    ground.setPosition({0, -0.5f, 0});
    ground.add<BoxCollider>().setSize({200, 1});
    std::vector<RigidBody*> parts;
    for (int k = 0; k < 8; ++k) {
        spawn("ragdoll/stickman_free", {0, 12}).getAllInChildren(parts);
        frames(6);
    }
    frames(60 * 2);
    float highest = 0;
    for (RigidBody* b : parts) highest = std::max(highest, b->position().y);
    EXPECT_LT(highest, 8.0f);
}

// Dead figures and rocks dropped in a heap come to rest and sleep, and nothing of the game's
// wakes them again; a figure standing on its balance sleeps too. (Box2D's own rest test never
// lets such a heap sleep: its limbs jitter on their joint limits.)
TEST_F(Templates, AHeapLeftAloneAndAFigureStandingStillFallAsleepAndStayAsleep) {
    SceneObject& ground = createObject("Ground");
    ground.setPosition({0, -0.5f, 0});
    ground.add<BoxCollider>().setSize({200, 1});
    std::vector<RigidBody*> heap, standing;
    for (int k = 0; k < 12; ++k) {
        SceneObject& r = spawn("ragdoll/stickman_free", {float(k % 6) * 1.2f - 3, 0.3f + 3.5f * float(k / 6)});
        r.setEulerAngles({0, 0, float(k * 37 % 90) - 45});
        for (size_t i = 0; i < r.childCount(); ++i)
            if (Balance* b = r.child(i)->get<Balance>()) b->setEnabled(false);
        r.getAllInChildren(heap);
    }
    for (int k = 0; k < 6; ++k) spawn("playground/rock", {float(k) - 3, 9}).getAllInChildren(heap);
    spawn("ragdoll/stickman_free", {30, 0.05f}).getAllInChildren(standing);
    auto asleep = [](const std::vector<RigidBody*>& bodies) {
        int n = 0;
        for (RigidBody* b : bodies) n += b->isAwake() ? 0 : 1;
        return double(n) / double(bodies.size());
    };
    frames(60 * 2);
    EXPECT_EQ(asleep(heap), 0.0);  // still falling and tumbling
    frames(60 * 13);
    EXPECT_EQ(asleep(heap), 1.0);
    EXPECT_EQ(asleep(standing), 1.0);
    std::vector<Vec3> where;
    for (RigidBody* b : standing) where.push_back(b->object().position());
    frames(60 * 3);
    EXPECT_EQ(asleep(heap), 1.0);
    EXPECT_EQ(asleep(standing), 1.0);
    for (size_t i = 0; i < standing.size(); ++i) EXPECT_EQ(standing[i]->object().position(), where[i]);
    EXPECT_GT(standing[3]->object().position().y, standing[1]->object().position().y);  // head over chest
}


// A blast shakes the main camera a little and briefly, and puts it back where it was; the stored
// setting turns the shake off. Its chips come down on the ground.
TEST_F(Templates, ABlastShakesTheCameraBrieflyUnlessTurnedOffAndItsChipsLandOnTheGround) {
    SceneObject& ground = createObject("Ground");
    ground.setPosition({0, -0.5f, 0});
    ground.add<BoxCollider>().setSize({40, 1});
    SceneObject& view = createObject("Main Camera");
    view.setTag("MainCamera");
    view.setPosition({0, 5, -10});
    view.add<Camera>().orthographicSize = 10;
    for (int shake : {1, 0}) {
        SCOPED_TRACE(shake);
        settings().setInt("sy.video.shake", shake);
        spawn("effects/blast", {0, 1});
        float furthest = 0;
        for (int i = 0; i < 30; ++i) {
            frames(1);
            furthest = std::max(furthest, glm::length(view.position() - Vec3{0, 5, -10}));
        }
        if (shake) {
            EXPECT_GT(furthest, 0.02f);
            EXPECT_LE(furthest, 0.3f * std::sqrt(2.0f) + 1e-4f);
        } else {
            EXPECT_EQ(furthest, 0.0f);
        }
        EXPECT_EQ(view.position(), Vec3(0, 5, -10));
    }
    // Its chips fly and come down on the ground under it, where they lie.
    SceneObject& blast = spawn("effects/blast", {3, 1});
    frames(1);
    SceneObject* chips = blast.findChild("Chips");
    ASSERT_NE(chips, nullptr);
    ParticleSystem* drawn = chips->get<ParticleSystem>();
    ASSERT_NE(drawn, nullptr);
    EXPECT_GT(drawn->particleCount(), 0);
    EXPECT_TRUE(drawn->landOnFloor);
    EXPECT_NEAR(drawn->floorY, 0.03f, 0.012f);  // within the physics skin of the ground
}

}  // namespace
