// Enemies, the thrower and the weapons on a real level: the enemy's body and its death, the
// thrower's strength and angles, and the contact rules of the knife, bombs, TNT, balloons and
// arrows, fed contacts built by hand where the physics of a real throw would only blur the rule.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "LevelsFixture.h"
#include "levels/GameManager.h"
#include "levels/actors/EnemyScript.h"
#include "levels/actors/PlayerController.h"
#include "levels/weapons/ArrowScript.h"
#include "levels/weapons/ArrowShoot.h"
#include "levels/weapons/Baloon.h"
#include "levels/weapons/Baloon2.h"
#include "levels/weapons/BombScript.h"
#include "levels/weapons/KNIFE.h"
#include "levels/weapons/TNTScript.h"
#include "platform/input/Input.h"
#include "platform/physics/CircleCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Contact.h"
#include "platform/physics/DistanceJoint.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextMesh.h"
#include "ragdoll/balance/PlayerHandler.h"

using namespace sy;

namespace {

// Set-up for the tests below. The accessors look the objects up anew on each call, so they follow
// whichever scene is open; gm() and thrower() dereference the result at once, so a test opens a
// level before it uses them.
struct Weapons : test::LevelsTest {
    GameManager& gm() { return *engine.findFirst<GameManager>(); }
    PlayerController& thrower() { return *engine.findFirst<PlayerController>(); }
    // at() makes an index past the last enemy throw instead of reading beyond the list.
    EnemyScript& enemy(size_t i = 0) { return *engine.findAll<EnemyScript>().at(i); }
    // Looks for a body part by name under the object that carries the PlayerHandler. That body is
    // a clone hung under the enemy at run time, so callers let frames pass first. A wrong name
    // throws with the name in the message rather than handing back a null part.
    SceneObject& part(EnemyScript& e, const std::string& name) {
        SceneObject* p = e.object().getInChildren<PlayerHandler>()->object().findChild(name);
        if (!p) throw std::runtime_error("no part " + name);
        return *p;
    }
    // Builds the contact as the struck side is seen: collider and rigid body are read from the
    // given object itself, so pass the part that carries them, not its parent. Points are in world
    // space and may be left empty.
    static Contact contactWith(SceneObject& other, std::vector<Vec2> points = {}) {
        Contact c;
        c.object = &other;
        c.collider = other.get<Collider>();
        c.rigidbody = other.get<RigidBody>();
        c.points = std::move(points);
        return c;
    }
    // Begins a touch at (0, 10) and moves it worldLength away at the given angle, measured from
    // the right towards up. The touch stays open, so the strength can be read; a test that wants
    // the throw calls TouchEnded itself.
    void drag(float worldLength, float angleDegrees = 0) {
        PlayerController& t = thrower();
        const float a = glm::radians(angleDegrees);
        t.TouchBegan({0, 10, 0}, false);
        t.TouchMoved({worldLength * std::cos(a), 10 + worldLength * std::sin(a), 0}, false);
    }
};

TEST_F(Weapons, EnemiesWearTheBodyThatFacesTheThrower) {
    open("Level3");
    frames(2);
    for (EnemyScript* e : engine.findAll<EnemyScript>()) {
        PlayerHandler* body = e->object().getInChildren<PlayerHandler>();
        ASSERT_NE(body, nullptr);
        EXPECT_EQ(body->object().parent(), &e->object());
        EXPECT_EQ(e->object().get<RigidBody>(), nullptr);
        EXPECT_NE(body->object().findChild("CharChest"), nullptr);
    }
    // The thrower stands left of both: both face left, towards it (PlayerRight is the body for
    // a thrower to the left).
    std::string error;
    // The expected name is read from the template, so the test holds whatever the template's root
    // object is called.
    const std::string expected = assets.templateRoot("ragdoll/PlayerRight", error)->name();
    EXPECT_EQ(enemy().object().getInChildren<PlayerHandler>()->object().name(), expected + "(Clone)");
}

TEST_F(Weapons, ADeadEnemyFadesOutInThirtySecondsOverItsRenderersAndSwitchesOff) {
    open("Level1");
    frames(2);
    EnemyScript& e = enemy();
    std::vector<SpriteRenderer*> renderers;
    e.object().getInChildren<PlayerHandler>()->object().getAllInChildren(renderers);
    // The whole fade time is shared out over the renderers: 30 seconds over 24 renderers gives
    // 1.25 seconds until the enemy is gone.
    const double fade = EnemyScript::kFadeSeconds / double(renderers.size());
    EXPECT_NEAR(fade, 1.25, 1e-9);  // the landed body has 24 renderers
    // Both flags are set by hand, so the death needs no weapon contact.
    e.IsDead = e.forCount = true;
    // Stops at 1.15 of 1.25 seconds. An even fade would leave an alpha of about 0.08 there, under
    // the 0.2 checked below, while the enemy is still switched on; the next run passes the end by
    // 0.1.
    run(fade - 0.1);
    EXPECT_TRUE(e.object().activeSelf());
    EXPECT_LT(renderers.back()->color.a, 0.2f);
    run(0.2);
    EXPECT_FALSE(e.object().activeSelf());
    EXPECT_EQ(gm().BadPeopleInScene, 0);
}

TEST_F(Weapons, ThrowStrengthStartsAtTwoWorldUnitsOfDrag) {
    open("Level1");
    frames(2);
    struct Case {
        float drag;
        bool throws;
    };
    for (const Case c : {Case{1.9f, false}, Case{2.0f, true}, Case{10, true}}) {
        SCOPED_TRACE(c.drag);
        const int before = gm().KnifeOfLevel;
        drag(c.drag, 30);
        // The first world unit of drag gives no strength and the next five fill it: 1.9 gives
        // 0.18, 2.0 gives 0.2, and 10 would give 1.8 but is held at 1. The least strength that
        // throws therefore lies above 0.18 and no higher than 0.2.
        EXPECT_NEAR(thrower().length, std::min(1.0f, (c.drag - 1) / 5), 1e-5);
        // Lets go exactly where the drag ended, so the release does not alter the strength just
        // checked.
        thrower().TouchEnded({c.drag * std::cos(glm::radians(30.0f)), 10 + c.drag * std::sin(glm::radians(30.0f)), 0}, false);
        EXPECT_EQ(gm().KnifeOfLevel, before - (c.throws ? 1 : 0));
        EXPECT_EQ(thrower().length, 0);
    }
}

// A held, the stick tilted: the throw is drawn from the throw point, tilt for strength.
TEST_F(Weapons, APadDrawsTheThrowWithAHeldAndTheStickAndThrowsOnLettingGo) {
    open("Level1");
    frames(2);
    // Plays one frame of pad input. Press and release are sent just when the button's state
    // changes, so successive calls with aHeld true make one long hold, not a row of presses.
    auto padFrame = [&](bool aHeld, Vec2 stick) {
        input().beginFrame();
        if (aHeld && !input().padButtonHeld(PadButton::A)) input().padButtonPress(PadButton::A);
        if (!aHeld && input().padButtonHeld(PadButton::A)) input().padButtonRelease(PadButton::A);
        input().setAxisOverride("Horizontal", stick.x);
        input().setAxisOverride("Vertical", stick.y);
        engine.frame(1.0f / 60);
    };
    const int before = gm().KnifeOfLevel;
    padFrame(true, {0, 0});
    // A tilt of 0.1 on both axes has a length of about 0.14, which must stay below the least
    // strength.
    padFrame(true, {0.1f, 0.1f});
    EXPECT_LT(thrower().length, PlayerController::kMinStrength);
    padFrame(false, {0.1f, 0.1f});
    EXPECT_EQ(gm().KnifeOfLevel, before) << "a slight tilt throws nothing";

    // Scaled to a length of 0.5: each axis is about 0.354, so strength and angle can be checked
    // apart, as 0.5 and 45 degrees.
    const Vec2 halfUpRight = Vec2{1, 1} * (0.5f / std::sqrt(2.0f));
    padFrame(true, {0, 0});
    padFrame(true, halfUpRight);
    EXPECT_NEAR(thrower().length, 0.5f, 1e-4);
    EXPECT_NEAR(thrower().aimObject->localEulerAngles().z, 45, 1e-3);
    padFrame(true, {1, 0});
    EXPECT_NEAR(thrower().length, 1, 1e-4);
    padFrame(false, {1, 0});
    EXPECT_EQ(gm().KnifeOfLevel, before - 1);
    EXPECT_EQ(thrower().length, 0);
    // The stick is still fully tilted but A is already up, so a throw tied to the tilt rather than
    // to the release would cost a second knife here.
    padFrame(false, {1, 0});
    EXPECT_EQ(gm().KnifeOfLevel, before - 1) << "one throw per press";
    input().reset();
}

TEST_F(Weapons, TheHeadTurnsToTheSideDraggedToAndAnglesWrapSafely) {
    open("Level1");
    frames(2);
    thrower().TouchBegan({0, 10, 0}, false);
    // A drag of 0.6 to the left is far too short to throw, yet it must already turn the head.
    thrower().TouchMoved({-0.6f, 10, 0}, false);
    frames(1);
    EXPECT_EQ(thrower().head->localEulerAngles().y, 180);
    EXPECT_EQ(PlayerController::normalizeAngle(725), 5);
    EXPECT_EQ(PlayerController::normalizeAngle(-30), 330);
    // At this size a float does not change when 360 is taken off, so wrapping by repeated
    // subtraction would not end. The remainder has to come from fmod, which gives no number for
    // infinity; hence the separate result of 0 below.
    EXPECT_EQ(PlayerController::normalizeAngle(1e30f), std::fmod(1e30f, 360.0f));
    EXPECT_EQ(PlayerController::normalizeAngle(std::numeric_limits<float>::infinity()), 0);
}

TEST_F(Weapons, AMirroredThrowerKeepsItsKnivesUpright) {
    open("Level1");
    frames(2);
    thrower().object().setLocalScale({-1, -1, 1});
    drag(6, 150);
    thrower().TouchEnded({6 * std::cos(glm::radians(150.0f)), 10 + 6 * std::sin(glm::radians(150.0f)), 0}, false);
    KNIFE* knife = engine.findFirst<KNIFE>();
    ASSERT_NE(knife, nullptr);
    EXPECT_EQ(knife->object().localScale().y, 1);
}

TEST_F(Weapons, AKnifeInAPartKillsItsEnemyOnceAndCutsThePartOff) {
    open("Level1");
    frames(2);
    SceneObject& arm = part(enemy(), "CharElbow");
    // Two knives strike the same arm. The second meets an enemy already dead and a joint already
    // cut, and must not lower the enemy count again: it would read -1 instead of 0.
    for (int i = 0; i < 2; ++i) {
        // Out of reach of the real body, so only the contact given here reaches the knife.
        SceneObject& k = spawn("levels/KnifeArrow", {-10.0f + 3 * i, 25, 0});
        frames(1);
        k.get<KNIFE>()->onContactBegin(contactWith(arm, {{arm.position().x, arm.position().y}}));
    }
    frames(1);
    EXPECT_TRUE(enemy().IsDead);
    EXPECT_EQ(gm().BadPeopleInScene, 0);
    EXPECT_FALSE(arm.get<HingeJoint>()->enabled());
}

TEST_F(Weapons, ABombCountsDownShowsItAndLeavesTheListWhenSwitchedOffBeforeGoingOff) {
    open("Level7");
    frames(2);
    SceneObject& bomb = spawn("levels/Bomb", {0, 20, 0});
    BombScript& b = *bomb.get<BombScript>();
    // The bomb is spawned directly, so the test enters it in the manager's list itself.
    gm().bombs.emplace_back(&b);
    frames(1);
    // The extra sixtieth is used up by the next frame, which leaves 2.5 on the countdown. Rounding
    // halves upwards would show 3.
    b.DelayTime = 2.5f + 1.0f / 60;
    frames(1);
    EXPECT_EQ(b.TimeText->text, "2");  // 2.5 left rounds to the even 2
    EXPECT_EQ(gm().pendingBombs(), 1);
    // No frame runs after this, so the bomb has to leave the list during the switch-off itself.
    bomb.setActive(false);  // riding on an enemy that faded out
    EXPECT_TRUE(gm().bombs.empty());
}

TEST_F(Weapons, TheExplosionsOneOffWorkRunsOnceEvenWhilePaused) {
    open("Level7");
    frames(2);
    SceneObject& bomb = spawn("levels/Bomb", {0, 20, 0});
    // Two frames bring 1.01 down to about 0.98, just under the one second at which the explosion
    // begins.
    bomb.get<BombScript>()->DelayTime = 1.01f;
    frames(2);
    // With time stopped the countdown stays inside the explosion while frames go on. Work repeated
    // per frame would leave many effects among the scene's roots instead of one.
    engine.clock().timeScale = 0;
    frames(30);
    size_t effects = 0;
    for (size_t i = 0; i < engine.activeScene().rootCount(); ++i)
        if (engine.activeScene().root(i)->name().find("Explosion") != std::string::npos) ++effects;
    EXPECT_EQ(effects, 1u);
}

TEST_F(Weapons, ATntBlastSetsTheNextTntAndATickingBombOff) {
    open("Level7");
    frames(2);
    SceneObject& first = spawn("levels/TNT", {-10, 20, 0});
    SceneObject& second = spawn("levels/TNT", {-6, 20, 0});
    SceneObject& bomb = spawn("levels/Bomb", {-13, 20, 0});
    // Thirty seconds is far longer than the test runs, so a short countdown afterwards can come
    // from nothing but the blast.
    bomb.get<BombScript>()->DelayTime = 30;
    // The blast may destroy either object during the frames below. A Ref turns false when its
    // object is gone, where a plain reference would dangle.
    Ref<SceneObject> secondRef(&second), bombRef(&bomb);
    frames(1);
    first.get<TNTScript>()->Explode = true;
    frames(3);
    EXPECT_TRUE(!secondRef || secondRef->get<TNTScript>()->Explode);
    EXPECT_TRUE(!bombRef || bombRef->get<BombScript>()->DelayTime < 1);
    run(0.5);
    EXPECT_FALSE(secondRef);
    EXPECT_FALSE(bombRef);
}

TEST_F(Weapons, ALauncherTakesAKnifeOnlyWhileOneIsLeftAndFiresOnceForTwoArrows) {
    open("Level10");
    frames(2);
    ArrowShoot& launcher = *engine.findFirst<ArrowShoot>();
    gm().KnifeOfLevel = 0;
    SceneObject& a = spawn("levels/KnifeArrow", {-20, 20, 0});
    SceneObject& b = spawn("levels/KnifeArrow", {-18, 20, 0});
    // Both arrows enter within one frame, before the launcher has had an update. The first is used
    // up and the second left alone, and the knife count stays at 0 instead of going negative.
    launcher.onTriggerEnter(*a.get<Collider>());
    launcher.onTriggerEnter(*b.get<Collider>());
    EXPECT_EQ(gm().KnifeOfLevel, 0);
    EXPECT_TRUE(a.dying());
    EXPECT_FALSE(b.dying());
    frames(1);
    EXPECT_EQ(engine.findAll<ArrowScript>().size(), 1u);
}

TEST_F(Weapons, ARopeBalloonTiesToAPartReleasesTheBodyAndGoesWithItsEnemy) {
    open("Level4");
    frames(2);
    EnemyScript& e = enemy();
    SceneObject& chest = part(e, "CharChest");
    SceneObject& balloon = spawn("levels/Balloon", {-10, 25, 0});
    frames(1);
    EXPECT_EQ(balloon.name(), "empty");
    // A contact that brings no points ties at the balloon's own position.
    balloon.get<Baloon2>()->onContactBegin(contactWith(chest));
    EXPECT_EQ(balloon.name(), "Baloon");
    EXPECT_TRUE(balloon.get<Baloon2>()->Collided);
    ASSERT_NE(chest.get<DistanceJoint>(), nullptr);
    EXPECT_EQ(chest.get<DistanceJoint>()->distance(), 2);
    EXPECT_FALSE(chest.get<RigidBody>()->isKinematic());
    ASSERT_EQ(e.connectedbaloons.size(), 1u);
    Ref<SceneObject> tied(&balloon);
    e.IsDead = e.forCount = true;
    run(2);
    EXPECT_FALSE(e.object().activeSelf());
    EXPECT_FALSE(tied);
}

TEST_F(Weapons, AnEnemyWithoutAThrowerFacesLeftAndOneWithABodyOfItsOwnStaysOn) {
    open("Level1");
    // Switched off before the first frame, so the enemies find no thrower when they start.
    thrower().object().setActive(false);
    SceneObject& own = createObject("Stubborn");
    own.setPosition({5, 10, 0});
    own.add<RigidBody>().setBodyType(BodyType::Static);
    EnemyScript& e = own.add<EnemyScript>();
    frames(2);
    EXPECT_TRUE(own.activeSelf());
    EXPECT_TRUE(loggedError("carries a rigid body of its own"));
    EXPECT_TRUE(loggedError("no thrower"));
    ASSERT_NE(e.object().getInChildren<PlayerHandler>(), nullptr);
    std::string error;
    EXPECT_EQ(e.object().getInChildren<PlayerHandler>()->object().name(),
              assets.templateRoot("ragdoll/PlayerRight", error)->name() + "(Clone)");
}

TEST_F(Weapons, AHingeBalloonIsOnlyABalloonOnceTiedAndThenAKnifePopsIt) {
    open("Level4");
    frames(2);
    SceneObject& chest = part(enemy(), "CharChest");
    SceneObject& balloon = spawn("levels/HingeBalloon", {-10, 25, 0});
    frames(1);
    EXPECT_EQ(balloon.name(), "Bomb");  // flying: a knife passes it by
    // Set 0.1 to the side of the chest's centre, so a balloon tied to the centre instead of the
    // contact point would fail the anchor check.
    const Vec2 at{chest.position().x + 0.1f, chest.position().y};
    balloon.get<Baloon>()->onContactBegin(contactWith(chest, {at}));
    EXPECT_EQ(balloon.name(), "Baloon");
    EXPECT_TRUE(balloon.get<HingeJoint>()->enabled());
    EXPECT_EQ(balloon.get<HingeJoint>()->connectedBody(), chest.get<RigidBody>());
    // The joint keeps its anchor in the chest's own space; it is turned into world space before it
    // is compared with the contact point.
    const Vec3 anchor = chest.transformPoint({balloon.get<HingeJoint>()->connectedAnchor().x,
                                              balloon.get<HingeJoint>()->connectedAnchor().y, 0});
    EXPECT_NEAR(anchor.x, at.x, 1e-3);
    EXPECT_NEAR(anchor.y, at.y, 1e-3);
    EXPECT_FALSE(chest.get<RigidBody>()->isKinematic());  // the frozen body is let go
    SceneObject& knife = spawn("levels/KnifeArrow", {10, 25, 0});
    frames(1);
    Ref<SceneObject> tied(&balloon);
    knife.get<KNIFE>()->onContactBegin(contactWith(balloon));
    frames(1);
    EXPECT_FALSE(tied);
}

TEST_F(Weapons, ABombStuckOnALimbStillReportsWhatItsBlastReaches) {
    open("Level7");
    frames(2);
    EnemyScript& first = enemy(0);
    SceneObject& leg = part(first, "CharLeg");
    SceneObject& bomb = spawn("levels/Bomb", {-10, 25, 0});
    BombScript& b = *bomb.get<BombScript>();
    frames(1);
    b.onContactBegin(contactWith(leg, {{leg.position().x, leg.position().y}}));
    EXPECT_TRUE(b.isCollided);
    EXPECT_EQ(bomb.parent(), &leg);
    bomb.setPosition(leg.position());  // where a real contact would have left it
    // One frame leaves about 1.003, still ticking; the second leaves about 0.987 and the explosion
    // starts. The checks after each frame depend on this split.
    b.DelayTime = 1.02f;
    Ref<SceneObject> alive(&bomb);
    frames(1);
    ASSERT_TRUE(alive);
    // The stuck bomb has lost its own rigid body, so its blast detector must still be enabled and
    // in the physics world without one, or the blast would reach nobody.
    EXPECT_EQ(bomb.get<RigidBody>(), nullptr);
    EXPECT_NE(b.detectother.get(), nullptr);
    frames(1);
    ASSERT_TRUE(alive);
    EXPECT_TRUE(b.exploding());
    EXPECT_TRUE(b.detectother->enabled());
    EXPECT_TRUE(b.detectother->inWorld());
    run(0.2);
    EXPECT_TRUE(first.IsDead);
    EXPECT_TRUE(enemy(1).IsDead);  // its neighbour in the huddle
}

}  // namespace
