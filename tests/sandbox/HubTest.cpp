// The manager's hub work: placing the map, spawning at the spawn point, grounds and handing
// control over, with objects made in code.
#include <cmath>

#include "SandboxWorld.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/VirtualCamera.h"
#include "sandbox/GroundDrag.h"
#include "sandbox/Manger.h"
#include "sandbox/MovementStick.h"
#include "sandbox/SpecialPower.h"
#include "sandbox/TankControl.h"
#include "sandbox/UIForFreeToPlay.h"
#include "sandbox/carController.h"
#include "shell/ItemChange.h"

using namespace sy;

namespace {

// Fixture for a small hub: a carrier holding the map number, a control panel, a camera, a player
// and a manager. Each test calls build() first, since the pointers stay null and panels stays
// empty until then.
struct Hub : test::SandboxWorld {
    Manger* manger = nullptr;
    UIForFreeToPlay* ui = nullptr;
    VirtualCamera* cam = nullptr;
    SceneObject* player = nullptr;
    SceneObject* carrier = nullptr;
    std::vector<SceneObject*> panels;

    // A template tree: a named root with one child, dormant until cloned.
    SceneObject& blueprint(const std::string& name) {
        // The fixture owns the template and it is never created through the engine, so the
        // manager's refs to it stay good after the scene is unloaded.
        auto root = std::make_unique<SceneObject>(name);
        SceneObjectAccess::attach(*root, std::make_unique<SceneObject>("Child"));
        // Taken before the move below empties root; moving the unique_ptr leaves the object at the
        // same address.
        SceneObject& r = *root;
        SceneObjectAccess::setDormant(r, true);
        owned.push_back(std::move(root));
        return r;
    }
    std::vector<std::unique_ptr<SceneObject>> owned;

    // A scene with a carrier at `map`, a manager with two maps and a control panel.
    void build(int map) {
        // Everything the manager depends on is built switched off, so the map number, panel refs
        // and tables are filled in before any of it goes live.
        carrier = &dormant("Carrier");
        carrier->add<ItemChange>().MapNumber = map;
        SceneObject& canvas = dormant("Canvas");
        ui = &canvas.add<UIForFreeToPlay>();
        // The order fixes the indices the tests use: 0 walking, 1 car, 2 power, 3 barrel.
        for (const char* n : {"Regdoll", "Car", "Power", "Barrel"}) panels.push_back(&engine.createObject(n, &canvas));
        ui->RegdollControll.reset(panels[0]);
        ui->CarControll.reset(panels[1]);
        ui->SpicalPower.reset(panels[2]);
        ui->BarrelMove.reset(panels[3]);
        SceneObject& rig = engine.createObject("CM vcam");
        cam = &rig.add<VirtualCamera>();
        player = &engine.createObject("Player");
        player->setPosition({1, 1, 0});
        SceneObject& mo = dormant("Manger");
        manger = &mo.add<Manger>();
        manger->MainPlayer.reset(player);
        manger->Cam.reset(cam);
        SceneObject& marker = engine.createObject("SpawnPoint");
        marker.setPosition({2, 5, -10});
        manger->SpawnPostion.reset(&marker);
        // Each entry pairs a scenery template with the place where the player is put.
        manger->Maps = {{Ref<SceneObject>(&blueprint("MapA")), {-3, 0.5f, 0}}, {Ref<SceneObject>(&blueprint("MapB")), {7, 2, 0}}};
        manger->SpawnItems = {Ref<SceneObject>(&blueprint("Figure")), Ref<SceneObject>(&blueprint("Crate"))};
        // The carrier and the canvas go live before the manager, so both are there when the
        // manager starts up.
        carrier->setActive(true);
        canvas.setActive(true);
        mo.setActive(true);
        frames(1);
    }
};

TEST_F(Hub, TheMapNumberPicksTheSceneryAndThePlayerPosition) {
    // Number, scenery cloned, where the player stands afterwards.
    struct Case {
        int map;
        const char* scenery;
        Vec3 player;
    };
    // Map numbers count from 1: 1 picks the first entry and 2 the second. With two maps, 0, 3 and
    // -4 fall outside the table, so nothing is cloned and the player keeps the (1, 1, 0) given by
    // build().
    for (const Case& c : {Case{1, "MapA", {-3, 0.5f, 0}}, Case{2, "MapB", {7, 2, 0}}, Case{0, nullptr, {1, 1, 0}},
                          Case{3, nullptr, {1, 1, 0}}, Case{-4, nullptr, {1, 1, 0}}}) {
        SCOPED_TRACE(c.map);
        build(c.map);
        for (const char* name : {"MapA", "MapB"}) {
            SceneObject* clone = engine.findByName(std::string(name) + "(Clone)");
            // The null check comes first because a std::string must not be made from a null
            // pointer; for a case without scenery, neither clone may exist.
            EXPECT_EQ(clone != nullptr, c.scenery && std::string(c.scenery) == name);
            if (clone) {
                EXPECT_EQ(clone->position(), Vec3(0, 0, 0));
            }
        }
        EXPECT_EQ(player->position(), c.player);
        engine.unloadAll();
        // build() appends to panels, so without this the next round's indices 0 to 3 would still
        // name the unloaded objects.
        panels.clear();
    }
}

// The marker stands at z -10, so ten units further along z gives (2, 5, 0). The second spawn gets
// the same position, with no offset for what is already there.
TEST_F(Hub, SpawnsLandTenUnitsBeyondTheMarkerOnTopOfEachOther) {
    build(1);
    SceneObject* a = manger->SpawnThisItem(1, 0);
    SceneObject* b = manger->SpawnThisItem(1, 0);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->position(), Vec3(2, 5, 0));
    EXPECT_EQ(b->position(), a->position());
    EXPECT_EQ(manger->Postion, Vec3(2, 5, 0));
    // Two templates make 0 and 1 the valid indices. One past the end and a negative index both
    // return null and leave the count at 2.
    EXPECT_EQ(manger->SpawnThisItem(2, 0), nullptr);
    EXPECT_EQ(manger->SpawnThisItem(-1, 0), nullptr);
    EXPECT_EQ(manger->SpawnBuyItem(0), nullptr);  // an empty shop table spawns nothing
    EXPECT_EQ(manger->spawnedCount(), 2u);
    // Refs are taken before the clearing because they test false once their object is gone, while
    // the raw a and b could not be checked.
    const Ref<SceneObject> first(a), second(b);
    manger->ClearAll();
    frames(1);
    EXPECT_FALSE(first);
    EXPECT_FALSE(second);
    EXPECT_EQ(manger->spawnedCount(), 0u);
    EXPECT_NE(engine.findByName("MapA(Clone)"), nullptr);  // the map stays
    EXPECT_NE(engine.findByName("Player"), nullptr);
}

// From the marker at (2, 5, -10), y drops by 10 to -5 and z rises by 10 to 0.
TEST_F(Hub, AGroundIsNamedScaledDraggableAndTenBelowTheSpawnPoint) {
    build(1);
    Image img(8, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            for (int k = 0; k < 4; ++k) img.at(x, y)[k] = 255;
    AssetRef<Sprite> slab{"slab", Sprite::fromImage("slab", img)};
    SceneObject* g = manger->SpawnGround(slab, 2);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->name(), "Ground");
    EXPECT_EQ(g->position(), Vec3(2, -5, 0));
    EXPECT_EQ(g->localScale(), Vec3(2, 2, 2));
    EXPECT_NE(g->get<GroundDrag>(), nullptr);
    EXPECT_EQ(g->get<SpriteRenderer>()->sprite.id, "slab");
    // Unlike the fixture's boxes that get thrown, a ground carries no rigid body; it is also a
    // root object, not a child of the manager.
    EXPECT_EQ(g->get<RigidBody>(), nullptr);
    EXPECT_EQ(g->parent(), nullptr);
}

TEST_F(Hub, HandingOverShowsThePanelsThatFitAndPointsTheCamera) {
    build(1);
    int fired = 0;
    manger->ChangePlayer.add([&] { ++fired; });
    SceneObject& walker = engine.createObject("Walker");
    walker.add<MovementStick>();
    // Chest is child 0 and Head child 1; the camera is expected to follow child 1. The power sits
    // one level deeper, under Chest, so finding it takes a search below the direct children.
    SceneObject& powerPart = engine.createObject("Chest", &walker);
    engine.createObject("Head", &walker);
    engine.createObject("Power", &powerPart).add<SpecialPower>();
    SceneObject& car = engine.createObject("Car");
    car.add<carController>();
    car.add<TankControl>();
    SceneObject& lone = engine.createObject("Lone");  // no children: followed itself
    frames(1);

    manger->ChangeMainPlayer(&walker);
    // One handover fires the event once.
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(cam->Follow.get(), walker.child(1));
    EXPECT_TRUE(panels[0]->activeSelf());
    EXPECT_TRUE(panels[2]->activeSelf());
    EXPECT_FALSE(panels[1]->activeSelf());
    EXPECT_EQ(ui->NowPlayer.get(), &walker);

    // Panels left over from the walker must go as well as the car's appear, so this checks both
    // directions of the switch.
    manger->ChangeMainPlayer(&car);
    EXPECT_FALSE(panels[0]->activeSelf());
    EXPECT_FALSE(panels[2]->activeSelf());
    EXPECT_TRUE(panels[1]->activeSelf());
    EXPECT_TRUE(panels[3]->activeSelf());
    EXPECT_EQ(ui->NowPlayer.get(), &walker);  // only a body with a power changes it
    EXPECT_EQ(manger->MainPlayer.get(), &car);

    manger->ChangeMainPlayer(&lone);
    EXPECT_EQ(cam->Follow.get(), &lone);
    // Fired directly, the event hides the panels but leaves the main player in place. The total of
    // 4 is three handovers plus this call.
    manger->ChangePlayerEvent();
    for (SceneObject* p : panels) EXPECT_FALSE(p->activeSelf());
    EXPECT_EQ(manger->MainPlayer.get(), &lone);
    EXPECT_EQ(fired, 4);
}

}  // namespace
