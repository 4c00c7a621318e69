// What a long sandbox visit leaves behind, in the "Main" scene as the game loads it: when the
// figure under control dies and nothing else could be tapped, a fresh starting figure comes back
// at the map's player position (uncontrolled until tapped), bombs that have gone off leave
// nothing of themselves in the scene once their blasts are over, and a map's building comes
// apart into debris when something heavy hits it or a bomb goes off beside it.
#include <gtest/gtest.h>

#include "platform/core/Ref.h"
#include "platform/packages/FracturePiece.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/Camera.h"
#include "platform/render/VirtualCamera.h"
#include "ragdoll/balance/Balance.h"
#include "ragdoll/explosions/BuldingDamage.h"
#include "ragdoll/parts/FreeBodyParts.h"
#include "ragdoll/parts/FreeChestPart.h"
#include "sandbox/Manger.h"
#include "sandbox/MovementStick.h"
#include "sandbox/SpecialPower.h"
#include "shell/ItemChange.h"
#include "support/GameFixture.h"

using namespace sy;

namespace {

struct Visit : test::GameTest {
    Manger* manger = nullptr;

    // The yard, past its first frames, with nothing under control yet.
    void SetUp() override {
        GameTest::SetUp();
        if (HasFatalFailure()) return;
        store.setInt("First Time", 1);
        open("Main");
        ASSERT_TRUE(ItemChange::Instance);
        ItemChange::Instance->MapNumber = 1;
        frames(30);
        manger = Manger::intence.get();
        ASSERT_NE(manger, nullptr);
    }
    // The figure named as the scene's starting body that is still switched on, if any.
    SceneObject* player() {
        for (size_t i = 0; i < engine.activeScene().rootCount(); ++i)
            if (SceneObject* r = engine.activeScene().root(i); r->name() == "Player" && r->activeInHierarchy() && !r->dying()) return r;
        return nullptr;
    }
    // The map opened and past its first second, and its building of that name (null if none).
    BuldingDamage* openMapAtBuilding(int map, const std::string& name) {
        ItemChange::Instance->MapNumber = map;
        open("Main");
        frames(60);
        BuldingDamage* building = nullptr;
        for (BuldingDamage* b : engine.findAll<BuldingDamage>())
            if (b->object().name() == name) building = b;
        return building;
    }
    Vec3 mapPlayerPosition() const { return manger->Maps[0].PlayerPostion; }
    static MovementStick* walking(SceneObject& figure) { return figure.get<MovementStick>(); }

    void takeControl(SceneObject& figure) {
        const Vec3 chest = figure.findChild("Chest")->position();
        tap({chest.x, chest.y});
        ASSERT_EQ(manger->MainPlayer.get(), &figure);
        ASSERT_TRUE(walking(figure)->enabled());
    }
    // Wears the figure's chest through, as hits would: the figure dies and switches off.
    static void kill(SceneObject& figure) {
        FreeChestPart& chest = *figure.findChild("Chest")->get<FreeChestPart>();
        for (int i = 0; i < 100 && figure.activeSelf(); ++i) chest.Damage();
        ASSERT_FALSE(figure.activeSelf());
    }
};

TEST_F(Visit, WhenTheLastFigureDiesAFreshOneComesAtTheMapsPlayerPosition) {
    Ref<SceneObject> first(player());
    ASSERT_TRUE(first);
    takeControl(*first);
    kill(*first);
    // Not at once: the death is seen first.
    run(manger->RespawnDelay * 0.5);
    EXPECT_EQ(player(), nullptr);
    run(manger->RespawnDelay * 0.5 + 0.1);

    SceneObject* fresh = player();
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh, first.get());
    EXPECT_FALSE(first) << "the switched-off body it replaces is gone";
    EXPECT_EQ(manger->startingPlayer(), fresh);
    EXPECT_NEAR(fresh->position().x, mapPlayerPosition().x, 0.5f);
    EXPECT_NEAR(fresh->findChild("Chest")->position().y, mapPlayerPosition().y + 1.5f, 1.0f);
    // It waits for a tap, as every body does, and the view turned to it.
    EXPECT_FALSE(walking(*fresh)->enabled());
    EXPECT_EQ(manger->Cam->Follow.get(), fresh->child(1));
    run(1);
    takeControl(*fresh);
}

TEST_F(Visit, AFigureLeftToTapOrAClearAllDecidesWhetherItComesBack) {
    Ref<SceneObject> first(player());
    ASSERT_TRUE(first);
    Ref<SceneObject> other(manger->SpawnThisItem(0, 0));
    ASSERT_TRUE(other);
    run(2);
    kill(*first);
    run(manger->RespawnDelay + 0.5);
    EXPECT_EQ(player(), nullptr) << "another figure was left to tap";
    EXPECT_EQ(manger->startingPlayer(), first.get());

    // Clearing takes the spawned figure away: the starting figure is back straight away.
    manger->ClearAll();
    frames(1);
    EXPECT_FALSE(other);
    ASSERT_NE(player(), nullptr);
    EXPECT_NE(player(), first.get());
    EXPECT_FALSE(first);

    // With a living starting figure a clear leaves it as it is.
    SceneObject* kept = player();
    manger->ClearAll();
    frames(1);
    EXPECT_EQ(player(), kept);
}

// Bombs, a cluster of bomblets and an air strike's group of bombs: each, once set off and its
// blasts over, leaves nothing in the scene, switched off or not.
TEST_F(Visit, ExplodedBombsLeaveNothingOfThemselves) {
    struct Case {
        const char* what;
        SceneObject* (*set)(Manger&);
    };
    const Case cases[] = {
        {"bomb", [](Manger& m) { return m.SpawnThisItem(4, 0); }},
        {"cluster bomb", [](Manger& m) { return m.SpawnBuyItem(9); }},
        {"air strike", [](Manger& m) -> SceneObject* {
             SceneObject* striker = m.SpawnThisItem(11, 0);
             striker->getInChildren<SpecialPower>()->Fire();
             return sy::engine().findByName("Airstrike(Clone)");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SceneObject* root = c.set(*manger);
        ASSERT_NE(root, nullptr);
        std::vector<Ref<SceneObject>> parts;  // the root and everything under it
        root->visit([&](SceneObject& o) { parts.emplace_back(&o); }, true);
        // Fuses of up to 4 s, then the blasts' 4 s.
        run(10);
        for (const Ref<SceneObject>& p : parts) EXPECT_FALSE(p) << "left behind: " << (p ? p->path() : "");
        int blasts = 0;
        engine.visitLive([&](SceneObject& o) { blasts += o.name() == "Blast(Clone)"; }, true);
        EXPECT_EQ(blasts, 0);
        manger->ClearAll();
        frames(1);
    }
}

// The yard's site hut and the city's kiosk stand whole until a sword dropped on them breaks them.
TEST_F(Visit, AMapsBuildingBreaksIntoDebrisWhenAWeaponHitsIt) {
    for (auto [map, name] : {std::pair{1, "SiteHut"}, std::pair{3, "Kiosk"}}) {
        SCOPED_TRACE(name);
        BuldingDamage* building = openMapAtBuilding(map, name);
        ASSERT_NE(building, nullptr);
        EXPECT_EQ(building->Health, 100) << "it was hurt before anything hit it";
        const Bounds box = building->object().get<Collider>()->bounds();
        spawn("sandbox/props/sword", {box.center().x, box.max.y + 4, 0});
        run(2);
        EXPECT_LT(building->Health, 0);
        const auto pieces = engine.findAll<FracturePiece>();
        EXPECT_GE(pieces.size(), 4u);
        for (FracturePiece* p : pieces) EXPECT_EQ(p->object().get<RigidBody>()->bodyType(), BodyType::Dynamic);
    }
}

// A bomb that goes off far from the hut or the kiosk leaves it whole; one beside it breaks it,
// and the pieces fall and are thrown away from the blast. A figure on the bomb's other side is
// knocked off its feet and blown away as ever, gets its balance back 3 seconds later, and is
// not worn by the blast (only things tagged "Enemy" wear figures).
TEST_F(Visit, ABombBesideAMapsBuildingBreaksItAndOneFarAwayDoesNot) {
    for (auto [map, name] : {std::pair{1, "SiteHut"}, std::pair{3, "Kiosk"}}) {
        SCOPED_TRACE(name);
        BuldingDamage* building = openMapAtBuilding(map, name);
        ASSERT_NE(building, nullptr);
        const Bounds box = building->object().get<Collider>()->bounds();
        const float ground = box.min.y;

        // Fuses of 3 s; the blast reaches 2.2 units.
        spawn("sandbox/props/bomb", {box.max.x + 7, ground + 0.5f, 0});
        run(4);
        EXPECT_EQ(building->Health, 100) << "a blast 7 units off reached it";
        EXPECT_TRUE(engine.findAll<FracturePiece>().empty());

        SceneObject& figure = spawn("sandbox/stickman", {box.max.x + 2.4f, ground + 0.05f, 0});
        run(1.5);
        SceneObject& hips = *figure.findChild("Hips");
        Balance& balance = *hips.get<Balance>();
        ASSERT_TRUE(balance.enabled());
        const float figureX = hips.position().x;
        std::vector<std::pair<FreeBodyParts*, Vec2>> wear;
        figure.visit([&](SceneObject& o) {
            if (auto* part = o.get<FreeBodyParts>()) wear.emplace_back(part, Vec2{part->f, part->g});
        }, true);
        ASSERT_FALSE(wear.empty());
        spawn("sandbox/props/bomb", {box.max.x + 1, ground + 0.5f, 0});
        run(3.2);
        ASSERT_LT(building->Health, 0) << "the bomb beside it left it whole";
        EXPECT_FALSE(balance.enabled()) << "the figure kept its balance";
        const auto pieces = engine.findAll<FracturePiece>();
        ASSERT_GE(pieces.size(), 4u);
        for (FracturePiece* p : pieces) EXPECT_EQ(p->object().get<RigidBody>()->bodyType(), BodyType::Dynamic);
        // The heap settles lower than the building stood, on the side away from the blast.
        run(2);
        Vec2 heap{0, 0};
        for (FracturePiece* p : engine.findAll<FracturePiece>()) heap += p->object().get<Collider>()->bounds().center() / float(pieces.size());
        EXPECT_LT(heap.y, box.center().y - 0.2f) << "the pieces did not come down";
        EXPECT_LT(heap.x, box.center().x - 0.2f) << "the pieces were not thrown away from the blast";
        EXPECT_GT(hips.position().x, figureX + 0.5f) << "the figure was not blown away from the bomb";
        run(1);
        EXPECT_TRUE(balance.enabled()) << "the balance did not come back";
        for (auto [part, fg] : wear) EXPECT_EQ(Vec2(part->f, part->g), fg) << part->object().name() << " was worn";
    }
}

}  // namespace
