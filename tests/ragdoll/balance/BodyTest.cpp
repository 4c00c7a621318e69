// Freezing and releasing bodies, collision ignoring, the balance turn on a real body, and the
// random skin of frozen level ragdolls (both arms dressed).
#include "ragdoll/PhysicsFixture.h"
#include "platform/render/SpriteRenderer.h"
#include "ragdoll/balance/AnimationEvent.h"
#include "ragdoll/balance/Balance.h"
#include "ragdoll/balance/IgnoreCollision.h"
#include "ragdoll/balance/PlayerHandler.h"
#include "ragdoll/balance/RagdollBody.h"
#include "ragdoll/RagdollRules.h"
#include "shell/ItemChange.h"

using namespace sy;

namespace {

using Bodies = test::PhysicsTest;

// A body of `parts` boxes in a row under a root carrying IgnoreCollision.
SceneObject& rowBody(Bodies& t, const std::string& name, int parts, float y) {
    // The root is activated only once its boxes hang under it, so IgnoreCollision comes up with
    // the whole row already in place. Boxes added after setActive(true) would test a different
    // order of events.
    SceneObject& root = t.dormant(name);
    root.add<IgnoreCollision>();
    // Parts stand 0.3 apart on x, so a row of twelve runs from 0 to 3.3, and each is named after
    // its body and index: a0, a1 and so on.
    for (int i = 0; i < parts; ++i) t.box(name + std::to_string(i), {i * 0.3f, y}, &root);
    root.setActive(true);
    return root;
}

std::vector<Collider*> collidersOf(SceneObject& root) {
    std::vector<Collider*> out;
    root.getAllInChildren(out);
    return out;
}

TEST_F(Bodies, TwelveCollidersIgnoreTheir66PairsButNotAnotherBody) {
    SceneObject& a = rowBody(*this, "a", 12, 0);
    // The second row has the same x positions and is only 0.2 higher, so the two bodies start
    // close together and still have to keep colliding with each other.
    SceneObject& b = rowBody(*this, "b", 12, 0.2f);
    frames(1, 0.02f);
    auto ca = collidersOf(a), cb = collidersOf(b);
    ASSERT_EQ(ca.size(), 12u);
    // Counting only j > i takes each unordered pair once: 12 * 11 / 2 = 66.
    int pairs = 0;
    for (size_t i = 0; i < ca.size(); ++i)
        for (size_t j = i + 1; j < ca.size(); ++j) pairs += world->isIgnoringCollision(*ca[i], *ca[j]) ? 1 : 0;
    EXPECT_EQ(pairs, 66);
    for (Collider* x : ca)
        for (Collider* y : cb) EXPECT_FALSE(world->isIgnoringCollision(*x, *y));
}

TEST_F(Bodies, TouchingAPlayerTaggedObjectIgnoresItFromThenOn) {
    SceneObject& o = box("Body", {0, 0});
    o.add<IgnoreCollision>();
    SceneObject& player = wall("Holder", {0, -1}, {4, 0.5f});
    player.setTag("Player");
    SceneObject& other = wall("Floor", {0, -3}, {4, 0.5f});
    frames(60, 0.02f);  // falls onto the holder, then through it onto the floor
    EXPECT_TRUE(world->isIgnoringCollision(*o.get<Collider>(), *player.get<Collider>()));
    EXPECT_FALSE(world->isIgnoringCollision(*o.get<Collider>(), *other.get<Collider>()));
    // Below -2 the body has passed the holder, centred at -1, which it can only do if the contact
    // was dropped after the first touch.
    EXPECT_LT(o.position().y, -2.0f);
}

TEST_F(Bodies, BalanceTurnsThePartBackTheShortWayRound) {
    PhysicsSettings s;
    SceneObject& o = box("Chest", {0, 0});
    o.get<RigidBody>()->setGravityScale(0);
    auto& balance = o.add<Balance>();
    balance.targetRotation = 10;
    balance.force = 5;
    // The target of 10 lies 20 degrees ahead of 350 through 360 but 340 degrees behind. Rotation
    // is not wrapped, so the part should end near 370, not 10.
    o.get<RigidBody>()->setRotation(350);
    frames(1, 0.02f);
    for (int i = 0; i < 30; ++i) {
        frames(1, 0.02f);
        const float r = o.get<RigidBody>()->rotation();
        EXPECT_GT(r, 349.9f);  // forward through 360, never back toward 10 the long way
    }
    // The share per frame is 5 * 0.02 = 0.1, so after 30 turns about 20 * 0.9^30 = 0.85 degrees
    // are left, well inside the tolerance.
    EXPECT_NEAR(o.get<RigidBody>()->rotation(), 370, 2.5f);
}

// On a part with nothing joined to it the turn is the lerp itself, step for step: the share
// force x frame time of what is left, whatever the part's drag, the short way round.
TEST_F(Bodies, BalanceOnAFreePartTurnsExactlyTheShareOfWhatIsLeftEachFrame) {
    // The shares per frame are 0.1, 0.1, 0.2 and 0.4. The second and third cases sit either side
    // of the half turn: 190 goes forward to 360, its first step reaching 207, while 170 goes back
    // to 0, its first step reaching 136.
    struct Case {
        float from, target, force, drag;
    } cases[] = {{350, 10, 5, 0.05f}, {190, 0, 5, 2}, {170, 0, 10, 2}, {300, 45, 20, 0.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        SceneObject& o = box("Part", {0, 0});
        RigidBody& rb = *o.get<RigidBody>();
        rb.setGravityScale(0);
        rb.setAngularDrag(c.drag);
        auto& balance = o.add<Balance>();
        balance.targetRotation = c.target;
        balance.force = c.force;
        rb.setRotation(c.from);
        frames(1, 0.02f);
        // The model starts from the untouched angle after one frame has already run, so the first
        // turn is expected to show in the frame after that.
        float expected = c.from;
        for (int i = 0; i < 40; ++i) {
            frames(1, 0.02f);
            // The model feeds on its own last value, not on the body's rotation, so small errors
            // add up over the 40 frames instead of being forgiven at each one.
            expected = rules::balanceRotation(expected, c.target, c.force, 0.02f);
            ASSERT_NEAR(rb.rotation(), expected, 2e-3f) << "frame " << i;
        }
        // Each case puts its part at the same origin, so the old one has to be gone first or the
        // two would touch and disturb the turn.
        destroy(o);
        frames(1, 0.02f);
    }
}

struct Dressing : Bodies {
    AssetRef<Sprite> spr(const std::string& id) { return sprite(id); }
};

TEST_F(Dressing, FrozenLevelRagdollWearsOneRandomSkinOnBothArmsAndLegs) {
    SceneObject& carrierObj = dormant("Carrier");
    auto& carrier = carrierObj.add<ItemChange>();
    carrier.ExtraSkins = true;
    for (int i = 0; i < 3; ++i) {
        Skin s;
        // The two-character prefix marks the skin in every sprite id, as in "k1hand" and
        // "k1elbow"; the checks below cut it back out, so it has to stay two characters long.
        const std::string k = "k" + std::to_string(i);
        s.Head = spr(k + "head"), s.Chest = spr(k + "chest"), s.Stomch = spr(k + "stomch"), s.Hips = spr(k + "hips");
        s.Leg = spr(k + "leg"), s.Foot = spr(k + "foot"), s.Hand = spr(k + "hand"), s.Elbow = spr(k + "elbow");
        carrier.EnemySkins.push_back(s);
    }
    carrierObj.setActive(true);

    SceneObject& root = dormant("EnemyBody");
    auto& handler = root.add<PlayerHandler>();
    // Slots are wired by hand because all twelve parts share one name. This order is also the
    // child order, which makes child(0) the head.
    for (Ref<SpriteRenderer>* slot : {&handler.Head, &handler.Chest, &handler.Stomch, &handler.Hips, &handler.Leg,
                                      &handler.Foot, &handler.Hand, &handler.Elbow, &handler.Hand1, &handler.Elbow1,
                                      &handler.Leg1, &handler.Foot1}) {
        SceneObject& p = box("CharPart", {0, 0}, &root);
        auto& sr = p.add<SpriteRenderer>();
        sr.sprite = spr("template");
        slot->reset(&sr);
    }
    root.setActive(true);
    frames(1, 0.02f);

    const std::string hand = handler.Hand->sprite.id;
    ASSERT_NE(hand, "template");
    const std::string k = hand.substr(0, 2);
    // The second arm is dressed too, with the same skin as the first.
    EXPECT_EQ(handler.Hand1->sprite.id, hand);
    EXPECT_EQ(handler.Elbow->sprite.id, k + "elbow");
    EXPECT_EQ(handler.Elbow1->sprite.id, k + "elbow");
    EXPECT_EQ(handler.Leg1->sprite.id, k + "leg");
    EXPECT_EQ(handler.Foot1->sprite.id, k + "foot");
    EXPECT_EQ(handler.Head->sprite.id, k + "head");

    // Frozen until released.
    ASSERT_EQ(handler.RB.size(), 12u);
    for (auto& b : handler.RB) EXPECT_TRUE(b->isKinematic());
    // All parts were placed at the same height, so the head's y serves as the starting height for
    // the mean further down too.
    const float y = root.child(0)->position().y;
    frames(20, 0.02f);
    EXPECT_FLOAT_EQ(root.child(0)->position().y, y);
    handler.RBOn();
    for (auto& b : handler.RB) EXPECT_FALSE(b->isKinematic());
    frames(20, 0.02f);
    // The twelve parts overlap, so released they also push each other apart, any way; their
    // mean falls with gravity all the same.
    float mean = 0;
    for (size_t i = 0; i < root.childCount(); ++i) mean += root.child(i)->position().y / float(root.childCount());
    EXPECT_LT(mean, y - 0.1f);
}

TEST_F(Dressing, RBisOffLeavesTheBodyLooseAndNoCarrierKeepsTheSprites) {
    SceneObject& root = dormant("EnemyBody");
    auto& handler = root.add<PlayerHandler>();
    // Set before activation, because the handler collects and freezes its bodies as it comes up;
    // with the flag on, RB stays empty and the part stays dynamic.
    handler.RBisOff = true;
    SceneObject& p = box("CharHead", {0, 0}, &root);
    p.add<SpriteRenderer>().sprite = spr("template");
    handler.Head.reset(p.get<SpriteRenderer>());
    root.setActive(true);
    frames(1, 0.02f);
    EXPECT_TRUE(handler.RB.empty());
    EXPECT_FALSE(p.get<RigidBody>()->isKinematic());
    EXPECT_EQ(handler.Head->sprite.id, "template");
}

TEST_F(Bodies, RagdollBodyIsStaticWhileEnabledUntilActivated) {
    SceneObject& part = box("Part", {0, 0});
    SceneObject& holder = dormant("Holder");
    auto& rb = holder.add<RagdollBody>();
    // The part is not a child of the holder; RagdollBody reaches it only through this list, which
    // therefore has to be filled before the holder is activated.
    rb.bodypart = {Ref<RigidBody>(part.get<RigidBody>())};
    holder.setActive(true);
    EXPECT_EQ(part.get<RigidBody>()->bodyType(), BodyType::Static);
    frames(10, 0.02f);
    EXPECT_FLOAT_EQ(part.position().y, 0);
    rb.ActivateRigidbody();
    EXPECT_EQ(part.get<RigidBody>()->bodyType(), BodyType::Dynamic);
    frames(10, 0.02f);
    EXPECT_LT(part.position().y, 0);
}

TEST_F(Bodies, AnimationEventSwitchesItsObjectOff) {
    SceneObject& o = engine.createObject("Flash");
    o.add<AnimationEvent>().AnimtionOff();
    EXPECT_FALSE(o.activeSelf());
}

}  // namespace
