// The shipped carriers template (templates/shell/Carriers) that every playable scene places:
// loaded directly it gives the scene a carrier and an advert facade of its own; after the menu
// it gives way to the menu's.
#include <gtest/gtest.h>

#include <regex>

#include "shell/UiFixture.h"
#include "support/RunGame.h"
#include "app/Game.h"
#include "platform/audio/AudioTypes.h"
#include "platform/core/Reflect.h"
#include "platform/render/Sprite.h"
#include "platform/render/animation/AnimationTypes.h"
#include "platform/services/ads/Advertising.h"
#include "platform/services/promo/Promotion.h"
#include "shell/EasyAds.h"
#include "shell/ItemChange.h"
#include "shell/StoredKeys.h"
#include "shell/display/takeScreenShot.h"
#include "shell/skins/SkinManger.h"

using namespace sy;
namespace fs = std::filesystem;

namespace {

// Takes its body from the carrier before its first frame, as a puzzle level's enemy does.
struct BodyFromCarrier : Behaviour {
    // With no carrier, or one without a PlayerLeft, the object stays childless and nothing fails
    // here, so the tests tell success by its child count.
    void onStart() override {
        ItemChange* carrier = engine().findFirst<ItemChange>();
        if (carrier && carrier->PlayerLeft) instantiate(*carrier->PlayerLeft, &object());
    }
};

struct CarrierCopyTest : test::UiFixture {
    // The engine sits in a base fixture and so would outlive these members, although it runs ads
    // as a system. TearDown therefore drops the engine by hand before they are destroyed.
    Advertising ads{makeSilentProvider()};
    Promotion promo;

    // Set in the constructor so that the flag is in place before UiFixture::SetUp runs.
    CarrierCopyTest() { withRenderer = false; }

    // Only declared here: the initialiser of ads needs no more than the return type, and
    // NeverReady is defined after the fixture.
    static std::unique_ptr<AdProvider> makeSilentProvider();

    void SetUp() override {
        UiFixture::SetUp();
        registerAllTypes();
        // The name is the one Level1.json uses below, so the type has to be registered before that
        // scene is loaded.
        registerType<BodyFromCarrier>("CarrierCopyTestEnemy");
        const fs::path real = STICKYARD_SOURCE_ASSETS;
        // The shipped folders are linked, not copied, and one that does not exist is passed over.
        for (const char* dir : {"sprites", "templates", "data", "sounds", "animations"})
            if (fs::exists(real / dir)) fs::create_directory_symlink(real / dir, root / dir);
        // Scenes gets a real directory with a single link in it, because Level1.json is written
        // there: through a linked directory that write would land in the source tree.
        fs::create_directories(root / "scenes");
        fs::create_symlink(real / "scenes" / "MainMenu.json", root / "scenes" / "MainMenu.json");
        write("scenes/Level1.json", R"({"objects": [
            {"template": "shell/Carriers"},
            {"name": "Enemy", "components": [{"type": "CarrierCopyTestEnemy"}]}]})");
        setBuildList({"MainMenu", "Level1"});
        registerSpriteAssets(assets);
        registerAudioAssets(assets);
        registerAnimationAssets(assets);
        Advertising::install(&ads);
        Promotion::install(&promo);
        // This reaches only the engine the fixture has just made. A test that builds another
        // engine has to add ads to it again.
        engine->addSystem(ads);
        appServices().setHeadless(true);
    }
    // The engine goes first, while the services it uses are still installed. The installed
    // pointers are then cleared before ads and promo, which they point to, are destroyed with the
    // fixture.
    void TearDown() override {
        engine.reset();
        Advertising::install(nullptr);
        Promotion::install(nullptr);
        UiFixture::TearDown();
    }
    // The two frames let the new scene's behaviours start and the surplus copies go before a test
    // counts instances.
    void load(const std::string& name) {
        ASSERT_TRUE(engine->loadSceneNow(name)) << engine->loadHistory().back()->error;
        frames(2);
    }
    // Names the skin set being worn by the text of its first enemy skin: "Classic" for set 0,
    // "Shadow" for set 1, "Steel" for set 2. A missing carrier or an empty list gives a text that
    // matches none of them, so a comparison fails readably.
    std::string carrierSkin() {
        ItemChange* c = ItemChange::Instance.get();
        return c && !c->EnemySkins.empty() ? c->EnemySkins[0].Text : "no carrier";
    }
    // Each single instance there is exactly once, and it is the one registered.
    void expectSingleInstances(const std::string& when) {
        // The size is asserted, not just expected, because the next line reads element 0.
        ASSERT_EQ(engine->findAll<ItemChange>().size(), 1u) << when;
        EXPECT_EQ(engine->findAll<ItemChange>()[0], ItemChange::Instance.get()) << when;
        ASSERT_EQ(engine->findAll<EasyAds>().size(), 1u) << when;
        EXPECT_EQ(engine->findAll<EasyAds>()[0], EasyAds::instance.get()) << when;
    }
};

// Refuses each format in both ready and take, so the advert service can be initialised without an
// advert ever opening over the scenes under test.
struct NeverReady : AdProvider {
    std::string name() const override { return "never"; }
    void initialize() override {}
    void update(float) override {}
    bool ready(AdFormat) const override { return false; }
    bool take(AdFormat) override { return false; }
    void finished(AdFormat) override {}
    float rewardedLength() const override { return 1; }
};
std::unique_ptr<AdProvider> CarrierCopyTest::makeSilentProvider() { return std::make_unique<NeverReady>(); }

TEST_F(CarrierCopyTest, ALevelLoadedDirectlyHasACarrierOfItsOwnWithTheDefaults) {
    load("Level1");
    ItemChange* carrier = ItemChange::Instance.get();
    ASSERT_NE(carrier, nullptr);
    EXPECT_EQ(carrierSkin(), "Classic");
    EXPECT_EQ(carrier->MapNumber, 1) << "a sandbox opened directly has a map";
    EXPECT_EQ(carrier->object().scene(), &engine->persistentScene());
    ASSERT_TRUE(EasyAds::instance);
    EXPECT_EQ(EasyAds::instance->object().scene(), &engine->persistentScene());
    // The facade has left the template's group and is a root of the persistent scene; as a child
    // it would have tied the group to itself.
    EXPECT_EQ(EasyAds::instance->object().parent(), nullptr);
    EXPECT_TRUE(ads.initialized());
    // Only the two single instances persist: the group and its skin loader stay with the level.
    SceneObject* group = scene().find("Carriers");
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->scene(), &scene());
    EXPECT_EQ(engine->persistentScene().rootCount(), 2u);
    // The enemy dressed itself from the carrier.
    SceneObject* enemy = scene().find("Enemy");
    ASSERT_NE(enemy, nullptr);
    // One child means the enemy found a carrier with a body when it started, so the carrier was
    // there in time.
    EXPECT_EQ(enemy->childCount(), 1u);
    // The message is evaluated only when the expectation fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(CarrierCopyTest, ALevelLoadedDirectlyWearsTheStoredSkinSet) {
    // Stored before the load, since the set is chosen while the level's carrier is being made.
    store.setInt(keys::Skin, 2);
    load("Level1");
    EXPECT_EQ(carrierSkin(), "Steel");
    load("MainMenu");  // and the menu, visited afterwards, keeps that carrier
    expectSingleInstances("menu after a direct level");
    EXPECT_EQ(carrierSkin(), "Steel");
}

TEST_F(CarrierCopyTest, TheCopyGivesWayToTheMenusCarrier) {
    for (int stored : {0, 1}) {
        store.setInt(keys::Skin, stored);
        // A new engine drops the carrier kept from the round before, so the menu has to make one
        // from the skin just stored. Assets, build list and systems belong to an engine and are
        // attached again.
        engine = std::make_unique<Engine>();
        engine->setAssets(&assets);
        engine->setBuildList(&builds);
        engine->addSystem(scripted);
        engine->addSystem(*ui);
        engine->addSystem(ads);
        load("MainMenu");
        ItemChange* menuCarrier = ItemChange::Instance.get();
        EasyAds* menuAds = EasyAds::instance.get();
        ASSERT_TRUE(menuCarrier && menuAds);
        const std::string skin = carrierSkin();
        // Marks to recognise the menu's carrier by: a level opened directly has map 1, so a 3
        // after the load cannot have come from the level's copy.
        menuCarrier->MapNumber = 3;
        menuCarrier->NewGameIconLoad = true;

        load("Level1");
        expectSingleInstances("level after the menu");
        EXPECT_EQ(ItemChange::Instance.get(), menuCarrier);
        EXPECT_EQ(EasyAds::instance.get(), menuAds);
        EXPECT_EQ(menuCarrier->MapNumber, 3);
        EXPECT_TRUE(menuCarrier->NewGameIconLoad);
        EXPECT_EQ(carrierSkin(), skin) << "stored skin " << stored;
        EXPECT_EQ(scene().find("Enemy")->childCount(), 1u);
    }
    // The last round stored 1. The comparison inside the loop would also pass if both rounds wore
    // the same set; this one would not.
    EXPECT_EQ(carrierSkin(), "Shadow");
}

TEST_F(CarrierCopyTest, TheSkinScreenStillReplacesACarrierThatCameFromALevel) {
    load("Level1");  // the level's copy is the carrier
    // The menu keeps the level's carrier, so the skin screen now has to replace one that the menu
    // did not make.
    load("MainMenu");
    SceneObject* screen = scene().find("Canvas/SkinPanel");
    ASSERT_NE(screen, nullptr);
    // The panel is switched on and given a frame before its method is called, so that its
    // components have started.
    screen->setActive(true);
    frames(1);
    screen->get<SkinManger>()->ScondSkin();
    frames(2);  // the old carrier goes, the menu reloads and clones set 1
    EXPECT_EQ(scene().name(), "MainMenu");
    expectSingleInstances("menu after the skin change");
    EXPECT_EQ(carrierSkin(), "Shadow");
    load("Level1");
    expectSingleInstances("level after the skin change");
    EXPECT_EQ(carrierSkin(), "Shadow");
}

TEST_F(CarrierCopyTest, ReloadsKeepEverySingleInstanceSingle) {
    load("Level1");
    ItemChange* carrier = ItemChange::Instance.get();
    // Starting from Level1, the list covers each kind of step: level to level, level to menu, menu
    // to menu and menu to level.
    for (const char* next : {"Level1", "Level1", "MainMenu", "MainMenu", "Level1", "MainMenu"}) {
        load(next);
        expectSingleInstances(std::string("after loading ") + next);
        EXPECT_EQ(ItemChange::Instance.get(), carrier) << next;
    }
    // The menu has been loaded three times by now, so a copy kept from each load would show up as
    // a higher count.
    EXPECT_EQ(engine->findAll<takeScreenShot>().size(), 1u) << "the menu's screenshot key, once";
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// Each behaviour of `type` in the dump: the set it is in ("objects" or "persistent") per copy.
std::vector<std::string> placesOf(const nlohmann::json& dump, const std::string& type) {
    // There is one entry per matching component, so a result of just {"persistent"} proves both
    // that there is a single copy and that none stayed in the scene. A set absent from the dump
    // counts as empty.
    std::vector<std::string> out;
    for (const char* set : {"objects", "persistent"})
        for (const auto& o : dump.value(set, nlohmann::json::array()))
            for (const auto& b : o["components"])
                if (b.value("type", "") == type) out.emplace_back(set);
    return out;
}

// The shipped build: every playable scene, opened directly as a replay or `--scene` does, has
// one carrier and one advert facade, both kept across loads.
TEST(PlayableScenes, EachOpenedDirectlyHasOneCarrierAndOneFacade) {
    const auto build = test::readJson(fs::path(STICKYARD_SOURCE_ASSETS) / "data" / "build.json");
    // regex_match needs the whole name to fit: "Level12" is taken, while "MainMenu" is not,
    // although it begins with "Main".
    const std::regex playable("Main|Level[0-9]+|FlyMod|Crush Mod");
    std::vector<std::string> scenes;
    for (const auto& name : build["scenes"])
        if (std::regex_match(name.get<std::string>(), playable)) scenes.push_back(name);
    // Without this an empty list would skip the loop and the test would pass having checked
    // nothing.
    ASSERT_FALSE(scenes.empty()) << "the build list has no playable scene";
    for (const std::string& name : scenes) {
        test::TempDir dir;
        // Each scene gets its own run and directory, so no carrier from an earlier scene can stand
        // in for a missing one.
        const test::RunResult r =
            test::runGame({"--headless", "--scene", name, "--frames", "2", "--dump-scene", dir.file("dump.json")});
        ASSERT_EQ(r.exitCode, 0) << name << ": " << r.err;
        const nlohmann::json dump = test::readJson(dir.file("dump.json"));
        const std::vector<std::string> persistent{"persistent"};
        EXPECT_EQ(placesOf(dump, "ItemChange"), persistent) << name;
        EXPECT_EQ(placesOf(dump, "EasyAds"), persistent) << name;
    }
}

}  // namespace
