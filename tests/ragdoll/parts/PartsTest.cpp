// The wear model on the part behaviours themselves: blood per contact point, the hit counts of
// both layers, the sandbox's extra wear and toughness, the loss of balance and the ends of a
// chest. Contacts are built by hand: the rule looks at the other object's tag and the points only.
#include <string>
#include <vector>

#include "ragdoll/RagdollFixture.h"
#include "ragdoll/StandInHubs.h"
#include "platform/physics/Contact.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/services/DisplaySettings.h"
#include "platform/services/Settings.h"
#include "ragdoll/balance/Balance.h"
#include "ragdoll/parts/BodyParts.h"
#include "ragdoll/parts/ChestPart.h"
#include "ragdoll/Damage.h"
#include "ragdoll/parts/FreeBodyParts.h"
#include "ragdoll/parts/FreeChestPart.h"
#include "ragdoll/parts/NewPlayground.h"

using namespace sy;

namespace {

struct Parts : test::RagdollTest {
    SceneObject* bloodTemplate = nullptr;

    void SetUp() override {
        RagdollTest::SetUp();
        // The splash template: a plain object whose clones we count by name.
        bloodTemplate = &engine.createObject("Splash");
    }

    // Clones of the splash template.
    int splashes() const {
        int n = 0;
        engine.visitLive([&](SceneObject& o) { n += o.name() == "Splash(Clone)" ? 1 : 0; }, true);
        return n;
    }

    // An object that hits: tagged "Enemy" unless told otherwise, with a Damage if damage >= 0.
    SceneObject& hitter(int damage = -1, const std::string& tag = "Enemy") {
        SceneObject& o = engine.createObject("Hitter");
        o.setTag(tag);
        if (damage >= 0) o.add<sy::Damage>().DamgeValue = damage;
        return o;
    }

    static Contact contact(SceneObject& other, int points = 1) {
        Contact c;
        c.object = &other;
        for (int i = 0; i < points; ++i) c.points.push_back({float(i), 2.0f});
        return c;
    }

    // A limb: outer sprite on the part, inner sprite on its first child.
    template <class Part>
    Part& limb(SceneObject* parent = nullptr) {
        SceneObject& p = dormant("Leg", parent);
        p.add<SpriteRenderer>();
        SceneObject& inner = engine.createObject("Inner", &p);
        inner.add<SpriteRenderer>();
        Part& part = p.add<Part>();
        p.setActive(true);
        return part;
    }

    static float outer(const Behaviour& b) { return b.object().get<SpriteRenderer>()->color.a; }
    static float inner(const Behaviour& b) { return b.object().child(0)->get<SpriteRenderer>()->color.a; }
};

struct NonSandbox : Parts {
    void SetUp() override {
        Parts::SetUp();
        engine.createObject("NewPlayground").add<NewPlayground>().Blood.reset(bloodTemplate);
    }
    // A chest with one outer and one inner sprite, started with the next frame.
    ChestPart& chestPart() {
        SceneObject& chestObj = dormant("Chest");
        auto& outerSprite = chestObj.add<SpriteRenderer>();
        auto& innerSprite = engine.createObject("Inner", &chestObj).add<SpriteRenderer>();
        auto& chest = chestObj.add<ChestPart>();
        chest.Chest = {Ref<SpriteRenderer>(&outerSprite)};
        chest.InerBody = {Ref<SpriteRenderer>(&innerSprite)};
        chestObj.setActive(true);
        return chest;
    }
};

TEST_F(NonSandbox, OnlyEnemyContactsHurtAndEachPointBleeds) {
    auto& leg = limb<BodyParts>();
    frames(1);
    leg.onContactBegin(contact(hitter(-1, "Player"), 3));
    EXPECT_EQ(leg.f, 1.0f);
    EXPECT_EQ(splashes(), 0);

    leg.onContactBegin(contact(hitter(), 3));
    EXPECT_EQ(splashes(), 3);  // one splash per point...
    EXPECT_FLOAT_EQ(leg.f, 0.8f);                        // ...and one hit
    EXPECT_FLOAT_EQ(outer(leg), 0.8f);
}

TEST_F(NonSandbox, SixHitsClearTheOuterLayerAndTheTwelfthDropsTheLimb) {
    auto& leg = limb<BodyParts>();
    frames(1);
    SceneObject& knife = hitter();
    for (int hit = 1; hit <= 6; ++hit) leg.onContactBegin(contact(knife));
    EXPECT_LE(outer(leg), 0.0f);
    EXPECT_EQ(inner(leg), 1.0f);
    for (int hit = 7; hit <= 11; ++hit) leg.onContactBegin(contact(knife));
    EXPECT_TRUE(leg.object().activeSelf());
    leg.onContactBegin(contact(knife));
    EXPECT_FALSE(leg.object().activeSelf());
    EXPECT_LT(inner(leg), 0.0f);
}

TEST_F(NonSandbox, UsedUpChestStaysOnAndReportsToTheFingerModeHub) {
    auto& hub = engine.createObject("Events").add<test::StandInFingerModeHub>();
    engine.createObject("Fall").add<test::StandInFallingPlayer>();
    ChestPart& chest = chestPart();
    frames(1);
    EXPECT_TRUE(chest.Playerfall);
    SceneObject& knife = hitter();
    for (int hit = 1; hit <= 11; ++hit) chest.onContactBegin(contact(knife));
    EXPECT_EQ(hub.deaths, 0);
    chest.onContactBegin(contact(knife));
    EXPECT_EQ(hub.deaths, 1);
    EXPECT_TRUE(chest.object().activeSelf());
    chest.onContactBegin(contact(knife, 2));  // keeps bleeding, wears no further
    EXPECT_EQ(hub.deaths, 1);
    EXPECT_EQ(splashes(), 12 + 2);
}

TEST_F(NonSandbox, OnlyAFallingPlayersSceneHearsOfAUsedUpChest) {
    struct Case {
        bool hub, fallingPlayer;
    } cases[] = {{true, false}, {false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "hub " << c.hub << ", falling player " << c.fallingPlayer);
        SceneObject& mode = engine.createObject("Mode");
        // The hub is on a second object, so a scene with a falling player but no hub is one case.
        auto* hub = c.hub ? &engine.createObject("Events", &mode).add<test::StandInFingerModeHub>() : nullptr;
        if (c.fallingPlayer) mode.add<test::StandInFallingPlayer>();
        ChestPart& chest = chestPart();
        frames(1);
        EXPECT_EQ(chest.Playerfall, c.fallingPlayer);
        SceneObject& knife = hitter();
        for (int hit = 1; hit <= 12; ++hit) chest.onContactBegin(contact(knife));
        EXPECT_LT(chest.g, 0.0f);
        if (hub) {
            EXPECT_EQ(hub->deaths, 0);
        }
        engine.destroy(mode);
        engine.destroy(chest.object());
        frames(1);
    }
}

TEST_F(Parts, WithoutTheBloodSourceAHitWithPointsIsIgnored) {
    auto& leg = limb<BodyParts>();
    auto& free = limb<FreeBodyParts>();
    frames(1);
    leg.onContactBegin(contact(hitter()));
    free.onContactBegin(contact(hitter(150)));
    EXPECT_EQ(leg.f, 1.0f);
    EXPECT_EQ(free.f, 1.0f);
    EXPECT_EQ(free.h, 0.0f);
}

struct Sandbox : Parts {
    test::StandInSandboxHub* hub = nullptr;
    void SetUp() override {
        Parts::SetUp();
        hub = &engine.createObject("Hub").add<test::StandInSandboxHub>();
        hub->blood.reset(bloodTemplate);
    }
    // A sandbox ragdoll root with its own Damage toughness, for parts below it.
    SceneObject& ragdoll(int healthValue) {
        SceneObject& root = engine.createObject("Ragdoll");
        root.add<sy::Damage>().HealthValue = healthValue;
        return root;
    }
};

TEST_F(Sandbox, AHardHitterTakesALayerPerHitAndItsWearStays) {
    auto& leg = limb<FreeBodyParts>();
    frames(1);
    leg.onContactBegin(contact(hitter(150)));
    EXPECT_LT(leg.f, 0.0f);  // outer gone on the first hit
    EXPECT_TRUE(leg.object().activeSelf());
    leg.onContactBegin(contact(hitter()));  // no Damage: h keeps the last hitter's 1
    EXPECT_FALSE(leg.object().activeSelf());

    auto& arm = limb<FreeBodyParts>();
    frames(1);
    arm.onContactBegin(contact(hitter(40)));  // under 100 adds nothing
    EXPECT_FLOAT_EQ(arm.f, 0.8f);
}

TEST_F(Sandbox, ToughnessComesFromTheRagdollsDamageWhenExtraHealthIsSet) {
    struct Case {
        int healthValue;
        bool extra;
        int outerGoneOn, offOn;
    } cases[] = {{300, true, 15, 30}, {50, true, 1, 2}, {300, false, 6, 12}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.healthValue);
        SceneObject& root = ragdoll(c.healthValue);
        SceneObject& p = dormant("Arm", &root);
        p.add<SpriteRenderer>();
        engine.createObject("Inner", &p).add<SpriteRenderer>();
        auto& part = p.add<FreeBodyParts>();
        part.ExtraHealth = c.extra;
        p.setActive(true);
        frames(1);
        SceneObject& knife = hitter();
        int outerGone = 0, off = 0;
        for (int hit = 1; hit <= 40 && !off; ++hit) {
            part.onContactBegin(contact(knife));
            if (!outerGone && outer(part) <= 0) outerGone = hit;
            if (!p.activeSelf()) off = hit;
        }
        EXPECT_EQ(outerGone, c.outerGoneOn);
        EXPECT_EQ(off, c.offOn);
    }
}

TEST_F(Sandbox, PartWithoutDamageAboveKeepsStartingValues) {
    SceneObject& p = dormant("Arm");
    p.add<FreeBodyParts>().ExtraHealth = true;
    p.setActive(true);
    frames(1);
    EXPECT_EQ(p.get<FreeBodyParts>()->f, 1.0f);
    EXPECT_EQ(p.get<FreeBodyParts>()->g, 1.0f);
}

TEST_F(Sandbox, BalanceGoesOnTheThirdInnerHit) {
    auto& leg = limb<FreeBodyParts>();
    leg.object().add<Balance>();
    frames(1);
    SceneObject& knife = hitter();
    for (int hit = 1; hit <= 8; ++hit) leg.onContactBegin(contact(knife));
    EXPECT_TRUE(leg.object().get<Balance>()->enabled());
    leg.onContactBegin(contact(knife));  // 9th: g = 0.4
    EXPECT_FALSE(leg.object().get<Balance>()->enabled());
}

TEST_F(Sandbox, UsedUpChestSwitchesOffTheRagdollAndReportsItsDeathToTheHub) {
    SceneObject& root = ragdoll(0);
    SceneObject& chestObj = dormant("Chest", &root);
    auto& chest = chestObj.add<FreeChestPart>();
    chestObj.setActive(true);
    frames(1);
    SceneObject& knife = hitter(150);
    chest.onContactBegin(contact(knife));
    EXPECT_TRUE(root.activeSelf());
    EXPECT_EQ(hub->deaths, 0);
    chest.onContactBegin(contact(knife));
    EXPECT_EQ(hub->deaths, 1);
    EXPECT_FALSE(root.activeSelf());
    chest.onContactBegin(contact(knife));  // an ended chest does not report again
    EXPECT_EQ(hub->deaths, 1);
}

TEST_F(Sandbox, AHubMadeAfterTheChestStartedStillHearsOfTheDeath) {
    engine.destroy(hub->object());
    frames(1);
    SceneObject& root = ragdoll(0);
    SceneObject& chestObj = dormant("Chest", &root);
    auto& chest = chestObj.add<FreeChestPart>();
    chestObj.setActive(true);
    frames(1);
    auto& late = engine.createObject("LateHub").add<test::StandInSandboxHub>();
    SceneObject& knife = hitter(150);
    // Contacts without points wear the part even with no blood source found at start.
    Contact c = contact(knife, 0);
    chest.onContactBegin(c);
    chest.onContactBegin(c);
    EXPECT_EQ(late.deaths, 1);
    EXPECT_FALSE(root.activeSelf());
}

// Gore changes only what is drawn. The same twelve three-point hits wear the limb and drop it on
// the same hit at every level; only the splashes and the outer layer's look differ.
TEST_F(NonSandbox, GoreChangesTheBloodAndTheLookButNeverTheWear) {
    struct Case {
        Gore gore;
        int splashesPerHit;
        float outerLookAfterThreeHits;  // wear value 0.4
    } cases[] = {{Gore::On, 3, 0.4f}, {Gore::Reduced, 1, 0.7f}, {Gore::Off, 0, 1.0f}};
    Settings store;
    Settings::install(&store);
    std::vector<float> wornUnderFullGore;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "gore " << static_cast<int>(c.gore));
        setGoreLevel(c.gore);
        const int before = splashes();
        auto& leg = limb<BodyParts>();
        frames(1);
        SceneObject& knife = hitter();
        std::vector<float> worn;
        for (int hit = 1; hit <= 12; ++hit) {
            leg.onContactBegin(contact(knife, 3));
            worn.push_back(leg.f);
            worn.push_back(leg.g);
            worn.push_back(leg.object().activeSelf() ? 1.0f : 0.0f);
            if (hit == 3) {
                EXPECT_FLOAT_EQ(outer(leg), c.outerLookAfterThreeHits);
            }
        }
        EXPECT_EQ(splashes() - before, 12 * c.splashesPerHit);
        EXPECT_FALSE(leg.object().activeSelf()) << "the twelfth hit drops the limb at every level";
        if (wornUnderFullGore.empty()) wornUnderFullGore = worn;
        EXPECT_EQ(worn, wornUnderFullGore);
    }
    Settings::install(nullptr);
}

}  // namespace
