// The shipped menu scene (assets/scenes/MainMenu.json), driven by taps as a player would.
#include <gtest/gtest.h>

#include <SDL.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "shell/UiFixture.h"
#include "app/Game.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/AudioTypes.h"
#include "platform/render/Sprite.h"
#include "platform/render/animation/AnimationTypes.h"
#include "platform/services/DisplaySettings.h"
#include "platform/services/ads/Advertising.h"
#include "platform/services/promo/Promotion.h"
#include "platform/input/SdlInputSource.h"
#include "platform/ui/Notice.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiText.h"
#include "shell/EasyAds.h"
#include "shell/ItemChange.h"
#include "shell/menu/MainMenu.h"
#include "shell/display/takeScreenShot.h"
#include "support/VirtualPad.h"

using namespace sy;
namespace fs = std::filesystem;

namespace {

// Banners, interstitials and videos are ready at once, so the menu's banner shows the frame it
// is asked for.
struct ReadyProvider : AdProvider {
    std::string name() const override { return "ready"; }
    void initialize() override {}
    void update(float) override {}
    bool ready(AdFormat) const override { return true; }
    bool take(AdFormat) override { return true; }
    void finished(AdFormat) override {}
    float rewardedLength() const override { return 1; }
};

// Each test starts from a scratch content root that SetUp fills, with the real menu scene loaded
// and run for two frames; bodies then tap objects by path and read back scene, store, ads and app
// state. The ads and promo objects are members, so they are destroyed only after TearDown has let
// go of the engine and cleared the installed pointers.
struct MainMenuTest : test::UiFixture {
    Advertising ads{std::make_unique<ReadyProvider>()};
    Promotion promo;

    // Set in the constructor because GoogleTest runs it before SetUp, so the flag already holds
    // its value when the base fixture sets itself up.
    MainMenuTest() { withRenderer = false; }

    void SetUp() override {
        UiFixture::SetUp();
        registerAllTypes();  // the skin sets' enemy figures are ragdolls
        // The shipped content, with stand-in scenes for what later work adds.
        const fs::path real = STICKYARD_SOURCE_ASSETS;
        // Whole directories are linked, so the tests read the real content without copying it. The
        // exists check matters because a symlink to a missing directory can be created without an
        // error and would only fail later, when something is read through it.
        for (const char* dir : {"sprites", "templates", "data", "sounds", "animations"})
            if (fs::exists(real / dir)) fs::create_directory_symlink(real / dir, root / dir);
        fs::create_directories(root / "scenes");
        fs::create_symlink(real / "scenes" / "MainMenu.json", root / "scenes" / "MainMenu.json");
        for (const char* s : {"Level1", "Level2", "Level3", "Main"}) write(std::string("scenes/") + s + ".json", R"({"objects": []})");
        // FlyMod and Crush Mod are left out of this list on purpose: the finger mode test relies
        // on the first being refused, and adds the second itself.
        setBuildList({"MainMenu", "Level1", "Level2", "Level3", "Main"});
        registerSpriteAssets(assets);
        registerAudioAssets(assets);
        registerAnimationAssets(assets);
        // Both services are installed before the menu loads, so objects created with the scene
        // find them already in place.
        Advertising::install(&ads);
        Promotion::install(&promo);
        engine->addSystem(ads);
        appServices().setHeadless(true);
        // A fatal failure in SetUp makes GoogleTest skip the test body but still run TearDown. The
        // streamed error text is evaluated only when the load fails.
        ASSERT_TRUE(engine->loadSceneNow("MainMenu")) << engine->loadHistory().back()->error;
        frames(2);
    }
    void TearDown() override {
        // The engine goes first, while the installed services still exist: it was handed ads by
        // reference as a system, and its scene objects may still reach for either service as they
        // are destroyed.
        engine.reset();
        Advertising::install(nullptr);
        Promotion::install(nullptr);
        UiFixture::TearDown();
    }
    // Asks about the whole chain of parents, so a label whose own flag is on still counts as
    // hidden when its panel is off.
    bool shown(const std::string& path) { return at(path).activeInHierarchy(); }
    void tapPath(const std::string& path) { tap(at(path)); }
};

TEST_F(MainMenuTest, OpensOnTheMenuPanelWithTheSharedObjectsInPlace) {
    EXPECT_TRUE(shown("Canvas/MenuUi"));
    for (const char* hidden : {"Canvas/LevelSelection", "Canvas/ExitPanel", "Canvas/LoadingPanel", "Canvas/SkinPanel",
                               "Canvas/ShopPanel"})
        EXPECT_FALSE(shown(hidden)) << hidden;
    ASSERT_TRUE(ItemChange::Instance);
    EXPECT_EQ(ItemChange::Instance->EnemySkins.size(), 5u);
    EXPECT_EQ(ItemChange::Instance->EnemySkins[0].Text, "Classic");
    ASSERT_TRUE(EasyAds::instance);
    EXPECT_TRUE(ads.initialized());
    // Exactly one is expected: none would mean the shared object is absent from the scene, two
    // that it was created twice.
    EXPECT_EQ(engine->findAll<takeScreenShot>().size(), 1u);
    EXPECT_EQ(at("Canvas/MenuUi/Stats/Score").get<UiText>()->text, "0");
    EXPECT_EQ(at("Canvas/MenuUi/Coins/Amount").get<UiText>()->text, "$ 0");
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// Reads the scene file as plain JSON instead of asking the loaded scene. Once the menu has run,
// its creation hook has hidden these panels, so a panel authored as visible by mistake could no
// longer be told apart.
TEST_F(MainMenuTest, PanelsTheCreationHookHidesAreAuthoredHidden) {
    std::ifstream in(fs::path(STICKYARD_SOURCE_ASSETS) / "scenes" / "MainMenu.json");
    const auto j = nlohmann::json::parse(in);
    nlohmann::json menu;
    // Only top-level objects are searched for the menu component. The contains check comes first
    // because indexing a const JSON object needs the key to exist. If nothing matches, menu stays
    // null and the assertion below stops the test.
    for (const auto& o : j["objects"])
        if (o.contains("components"))
            for (const auto& c : o["components"])
                if (c["type"] == "MainMenu") menu = c;
    ASSERT_TRUE(menu.is_object());
    // Each panel is a child of the canvas, found by the last part of its reference.
    for (const char* field : {"ExitUI", "Loading", "LevelSelectionUi"}) {
        const std::string ref = menu[field]["ref"].get<std::string>();
        // A reference such as "Canvas/ExitPanel" gives "ExitPanel". Without a slash, rfind returns
        // npos, adding one wraps round to 0, and the whole string is kept.
        const std::string name = ref.substr(ref.rfind('/') + 1);
        bool found = false;
        for (const auto& o : j["objects"])
            if (o["name"] == "Canvas")
                for (const auto& child : o["children"])
                    if (child["name"] == name) {
                        found = true;
                        // A missing "active" key counts as true, so a panel that merely leaves the
                        // key out fails here; it has to say false outright.
                        EXPECT_EQ(child.value("active", true), false) << field;
                    }
        // Without this check a renamed or moved panel would match nothing in the loop, and the
        // test would pass without having looked at it.
        EXPECT_TRUE(found) << field;
    }
}

TEST_F(MainMenuTest, TheThirdMapButtonWritesMapThreeAndOpensTheSandbox) {
    tapPath("Canvas/MenuUi/Map3");
    EXPECT_EQ(scene().name(), "Main");
    ASSERT_TRUE(ItemChange::Instance);
    EXPECT_EQ(ItemChange::Instance->MapNumber, 3);
}

TEST_F(MainMenuTest, PlayShowsTheLevelsAndABannerThatStaysWhenGoingBack) {
    tapPath("Canvas/MenuUi/PlayButton");
    EXPECT_TRUE(shown("Canvas/LevelSelection"));
    EXPECT_FALSE(shown("Canvas/MenuUi"));
    EXPECT_TRUE(ads.bannerOnScreen());
    EXPECT_EQ(ads.banner()->position, BannerPosition::Top);
    EXPECT_EQ(at("Canvas/LevelSelection/Grid").childCount(), 3u);
    tapPath("Canvas/LevelSelection/Grid/Level1");
    EXPECT_EQ(scene().name(), "Level1");
}

TEST_F(MainMenuTest, LevelBackReturnsToTheMenuKeepingTheBanner) {
    tapPath("Canvas/MenuUi/PlayButton");
    tapPath("Canvas/LevelSelection/BackButton");
    EXPECT_TRUE(shown("Canvas/MenuUi"));
    EXPECT_FALSE(shown("Canvas/LevelSelection"));
    EXPECT_TRUE(ads.bannerOnScreen());
}

TEST_F(MainMenuTest, NoTitleOrCountLiesUnderTheBannerAtTheTopOrTheBottom) {
    const char* panels[] = {"Canvas/MenuUi", "Canvas/LevelSelection", "Canvas/SkinPanel", "Canvas/ShopPanel"};
    const char* labels[] = {"Canvas/MenuUi/Title", "Canvas/MenuUi/Coins", "Canvas/LevelSelection/Title",
                            "Canvas/SkinPanel/Title", "Canvas/ShopPanel/Title", "Canvas/ShopPanel/Balance"};
    for (const BannerPosition position : {BannerPosition::Top, BannerPosition::Bottom}) {
        // Taken down before each round so that the banner is shown afresh at the new position, not
        // left over from the round before.
        ads.hideBanner();
        ads.showBanner(position, BannerType::Smart);
        frames(1);
        ASSERT_TRUE(ads.bannerOnScreen());
        const AdRect banner = bannerRect(1280, 720, position, BannerType::Smart);
        for (const char* panel : panels) {
            // Turns on one panel and turns off the others, so each label is measured with its own
            // panel open. The frame that follows lets the change take effect before corners are
            // read.
            for (const char* other : panels) at(other).setActive(std::string(other) == panel);
            frames(1);
            for (const char* label : labels) {
                // Labels of the panels that are off are skipped; across the four panel rounds each
                // label gets its turn.
                if (!shown(label)) continue;
                Vec2 c[4];
                at(label).get<UiRect>()->screenCorners(c);
                // Screen y grows upwards, so the smallest corner is the bottom edge. Taking the
                // extremes of all four corners avoids relying on the order in which they are
                // returned.
                const float bottom = std::min({c[0].y, c[1].y, c[2].y, c[3].y});
                const float top = std::max({c[0].y, c[1].y, c[2].y, c[3].y});
                // A label is clear when it lies wholly below the banner or wholly above it. With a
                // banner spanning, say, 630 to 720, a label at 560 to 620 passes by the first
                // half, and one at 600 to 640 fails both.
                EXPECT_TRUE(top <= banner.y || bottom >= banner.y + banner.h)
                    << label << " spans " << bottom << ".." << top << " under a banner at " << banner.y << ".."
                    << banner.y + banner.h;
                // The clearance check alone would accept a label pushed off the screen past the
                // banner, so the label must also stay within the 720 high screen.
                EXPECT_GE(bottom, 0) << label;
                EXPECT_LE(top, 720) << label;
            }
        }
    }
}

TEST_F(MainMenuTest, FingerModesCheckTheirSceneBeforeTurningTheScreen) {
    // The detour through the level selection is what puts the banner up; the refused mode below
    // must then leave it alone.
    tapPath("Canvas/MenuUi/PlayButton");
    tapPath("Canvas/LevelSelection/BackButton");
    ASSERT_TRUE(ads.bannerOnScreen());
    // Remembered so that the refused tap can be shown not to have started a load at all, rather
    // than to have started one that failed.
    const size_t loads = engine->loadHistory().size();
    tapPath("Canvas/MenuUi/FlyMod");
    EXPECT_EQ(appServices().orientation(), ScreenOrientation::LandscapeLeft);
    EXPECT_TRUE(ads.bannerOnScreen());
    EXPECT_EQ(engine->loadHistory().size(), loads);
    EXPECT_FALSE(errors.empty());
    EXPECT_TRUE(shown("Canvas/MenuUi"));
    EXPECT_EQ(ui::currentNotice(), "FlyMod is not available in this build") << "the player is told why";
    // Three seconds of engine time are enough for the notice to run out with no further input.
    run(3.0);
    EXPECT_EQ(ui::currentNotice(), "") << "and the notice goes away on its own";

    // The same kind of button now has a scene to go to: the file is written and the name is put in
    // the build list. The scene's name has a space, while the button's object is called CrushMod.
    write("scenes/Crush Mod.json", R"({"objects": []})");
    setBuildList({"MainMenu", "Level1", "Crush Mod"});
    tapPath("Canvas/MenuUi/CrushMod");
    EXPECT_FALSE(ads.bannerOnScreen());
    EXPECT_EQ(appServices().orientation(), ScreenOrientation::Portrait);
    EXPECT_EQ(scene().name(), "Crush Mod");
}

TEST_F(MainMenuTest, ExitAsksFirst) {
    tapPath("Canvas/MenuUi/ExitButton");
    EXPECT_TRUE(shown("Canvas/ExitPanel"));
    EXPECT_FALSE(shown("Canvas/MenuUi"));
    tapPath("Canvas/ExitPanel/Box/No");
    EXPECT_FALSE(shown("Canvas/ExitPanel"));
    EXPECT_TRUE(shown("Canvas/MenuUi"));
    // Checked before the second round, so that the quit seen at the end can only come from the Yes
    // button.
    EXPECT_FALSE(appServices().quitRequested());
    tapPath("Canvas/MenuUi/ExitButton");
    tapPath("Canvas/ExitPanel/Box/Yes");
    EXPECT_TRUE(appServices().quitRequested());
}

TEST_F(MainMenuTest, ShopOpensItsPanelAndItsBackButtonComesHome) {
    // Stored after the menu was loaded with no coins, so the balance below proves that the amount
    // is read again after loading and not kept from scene start.
    store.setInt("Coins", 1150);
    tapPath("Canvas/MenuUi/ShopButton");
    EXPECT_TRUE(shown("Canvas/ShopPanel"));
    EXPECT_FALSE(shown("Canvas/MenuUi"));
    EXPECT_EQ(at("Canvas/ShopPanel/Balance/Amount").get<UiText>()->text, "$ 1150");
    tapPath("Canvas/ShopPanel/ShopBackButton");
    EXPECT_FALSE(shown("Canvas/ShopPanel"));
    EXPECT_TRUE(shown("Canvas/MenuUi"));
}

TEST_F(MainMenuTest, MoreGamesOpensTheMakersPage) {
    tapPath("Canvas/MenuUi/MoreButton");
    // Compared with the component's own field, so the address can change in the scene without
    // touching this test.
    EXPECT_EQ(appServices().lastOpenedUrl(), engine->findFirst<MainMenu>()->MoreGamesUrl);
}

TEST_F(MainMenuTest, TheSkinScreenSwitchesSetsThroughAReload) {
    tapPath("Canvas/MenuUi/SkinsButton");
    ASSERT_TRUE(shown("Canvas/SkinPanel"));
    EXPECT_EQ(at("Canvas/SkinPanel/Card1/SelectButton/Label").get<UiText>()->text, "Complete Level 20");
    EXPECT_EQ(at("Canvas/SkinPanel/Card2/SelectButton/Label").get<UiText>()->text, "Complete Level 40");
    // Packs the three cards into six characters, two per card: U if in use, then L if locked, with
    // a dash for no. "U--L-L" therefore reads as card 0 in use and open, and cards 1 and 2 not in
    // use and locked.
    auto marks = [&] {
        std::string m;
        for (int i = 0; i < 3; ++i) {
            const std::string card = "Canvas/SkinPanel/Card" + std::to_string(i);
            m += shown(card + "/InUse") ? "U" : "-";
            // The object is looked up before it is asked whether it shows, so a card that has no
            // Lock child counts as open.
            m += scene().find(card + "/Lock") && shown(card + "/Lock") ? "L" : "-";
        }
        return m;
    };
    EXPECT_EQ(marks(), "U--L-L") << "the first set in use, the other two locked";
    tapPath("Canvas/SkinPanel/Card2/SelectButton");  // locked: nothing happens
    EXPECT_EQ(store.getInt("Skin"), 0);
    EXPECT_TRUE(shown("Canvas/SkinPanel"));

    // This key is what completing level 40 leaves behind, the condition on the third card's label.
    // The menu is loaded again so that the cards are set up from the new value.
    store.setInt("Level40", 1);
    ASSERT_TRUE(engine->loadSceneNow("MainMenu"));
    tapPath("Canvas/MenuUi/SkinsButton");
    tapPath("Canvas/SkinPanel/Card2/SelectButton");
    EXPECT_EQ(store.getInt("Skin"), 2);
    EXPECT_EQ(scene().name(), "MainMenu");
    EXPECT_TRUE(shown("Canvas/MenuUi")) << "the reloaded menu starts on its menu panel";
    // ItemChange survives scene loads and the menu scene brings one of its own, so a reload could
    // leave two. Exactly one must remain, and the next check shows that it carries the newly
    // chosen set.
    ASSERT_EQ(engine->findAll<ItemChange>().size(), 1u);
    EXPECT_EQ(ItemChange::Instance->EnemySkins[0].Text, "Steel");
    tapPath("Canvas/MenuUi/SkinsButton");
    EXPECT_EQ(marks(), "---LU-") << "the third set in use and open, the second still locked";
}

// The settings screen, on a store kept in a file: each change reaches what it sets at once, is
// on disk before the screen is left (another reader of the file sees it), and is what the screen
// shows after the menu is loaded again.
TEST_F(MainMenuTest, TheSettingsScreenAppliesStoresAndShowsEachSetting) {
    const fs::path file = scratchDir("data") / "settings.db";
    Settings disk(file);
    // Takes the place of the fixture's store for this test only. Both disk and audio are locals,
    // so the last lines of the test must detach them before they go out of scope.
    Settings::install(&disk);
    AudioSystem audio;
    engine->addSystem(audio);
    const std::string panel = "Canvas/SettingsPanel/";
    auto label = [&](const std::string& button) { return at(panel + button + "/Label").get<UiText>()->text; };

    tapPath("Canvas/MenuUi/SettingsButton");
    ASSERT_TRUE(shown("Canvas/SettingsPanel"));
    EXPECT_FALSE(shown("Canvas/MenuUi"));
    EXPECT_EQ(label("Mute"), "MUTE: OFF");
    EXPECT_EQ(label("Shake"), "CAMERA SHAKE: ON");
    EXPECT_EQ(label("Gore"), "GORE: ON");
    EXPECT_EQ(label("Fullscreen"), "FULLSCREEN: OFF");
    EXPECT_EQ(label("FocusPause"), "PAUSE IN BACKGROUND: OFF");
    EXPECT_EQ(label("LeftHanded"), "LEFT-HANDED: OFF");
    EXPECT_EQ(label("UiScale"), "UI SCALE: 100%");
    EXPECT_FLOAT_EQ(at(panel + "MusicSlider").get<Slider>()->value, 1.0f);

    // The effects slider's left end, and a quarter of the way along the music one.
    Vec2 c[4];
    at(panel + "EffectsSlider").get<UiRect>()->screenCorners(c);
    // Corners 0 and 2 are opposite ones, so their mean y is the middle of the slider. One pixel in
    // from the left edge keeps the tap inside the rectangle while still giving a value close to 0.
    tapAt({c[0].x + 1, (c[0].y + c[2].y) / 2});
    at(panel + "MusicSlider").get<UiRect>()->screenCorners(c);
    // For a slider running from x 400 to 800 this taps at 500, a quarter of the way, hence a
    // volume near 0.25. The tolerance allows for the tap not mapping to the value exactly.
    tapAt({c[0].x + (c[2].x - c[0].x) / 4, (c[0].y + c[2].y) / 2});
    EXPECT_LT(audio.mixer().busVolume(AudioBus::Effects), 0.02f);
    EXPECT_NEAR(audio.mixer().busVolume(AudioBus::Music), 0.25f, 0.03f);

    tapPath(panel + "Mute");
    tapPath(panel + "Shake");
    tapPath(panel + "Gore");
    EXPECT_EQ(label("Gore"), "GORE: REDUCED");
    // Gore has three states, so it takes a second tap: the first went from ON to REDUCED, this one
    // goes to OFF. The plain switches are tapped once each.
    tapPath(panel + "Gore");
    tapPath(panel + "Fullscreen");
    tapPath(panel + "FocusPause");
    tapPath(panel + "LeftHanded");
    Vec2 before[4], after[4];
    at(panel + "BackButton").get<UiRect>()->screenCorners(before);
    tapPath(panel + "UiScale");
    at(panel + "BackButton").get<UiRect>()->screenCorners(after);
    EXPECT_EQ(label("UiScale"), "UI SCALE: 110%");
    // Going from 100% to 110% multiplies the button's height on screen by 1.1, so one 50 pixels
    // high becomes 55. It is measured straight after the tap, with no reload in between.
    EXPECT_NEAR(after[2].y - after[0].y, 1.1f * (before[2].y - before[0].y), 0.01f) << "the screen grows at once";
    EXPECT_TRUE(audio.mixer().muted());
    EXPECT_TRUE(appServices().fullscreen()) << "the window layer is asked for fullscreen";
    EXPECT_EQ(label("Mute"), "MUTE: ON");
    EXPECT_EQ(label("Shake"), "CAMERA SHAKE: OFF");
    EXPECT_EQ(label("Gore"), "GORE: OFF");
    EXPECT_EQ(label("Fullscreen"), "FULLSCREEN: ON");
    EXPECT_EQ(label("FocusPause"), "PAUSE IN BACKGROUND: ON");
    EXPECT_EQ(label("LeftHanded"), "LEFT-HANDED: ON");

    {
        Settings reader(file);  // a second connection sees only what was committed
        // The fallbacks passed here and for shake and gore differ from the expected values, so a
        // key that was never written fails instead of passing by its default.
        EXPECT_LT(reader.getFloat("sy.audio.effects", 1), 0.02f);
        EXPECT_NEAR(reader.getFloat("sy.audio.music", 1), 0.25f, 0.03f);
        EXPECT_EQ(reader.getInt("sy.audio.mute"), 1);
        EXPECT_EQ(reader.getInt("sy.video.shake", 1), 0);
        EXPECT_EQ(reader.getInt("sy.video.gore", 2), 0);
        EXPECT_EQ(reader.getInt("sy.window.fullscreen"), 1);
        EXPECT_EQ(reader.getInt("sy.window.pauseOnFocusLoss"), 1);
        EXPECT_EQ(reader.getInt("sy.ui.leftHanded"), 1);
        EXPECT_EQ(reader.getInt("sy.ui.scale"), 110);
    }

    tapPath(panel + "BackButton");
    EXPECT_FALSE(shown("Canvas/SettingsPanel"));
    EXPECT_TRUE(shown("Canvas/MenuUi"));

    // The reload builds the screen's controls anew, so what they show next must come from the
    // store and not from the objects that were tapped.
    ASSERT_TRUE(engine->loadSceneNow("MainMenu"));
    tapPath("Canvas/MenuUi/SettingsButton");
    EXPECT_LT(at(panel + "EffectsSlider").get<Slider>()->value, 0.02f);
    EXPECT_NEAR(at(panel + "MusicSlider").get<Slider>()->value, 0.25f, 0.03f);
    EXPECT_EQ(label("Mute"), "MUTE: ON");
    EXPECT_EQ(label("Gore"), "GORE: OFF");
    EXPECT_EQ(label("FocusPause"), "PAUSE IN BACKGROUND: ON");
    EXPECT_EQ(label("UiScale"), "UI SCALE: 110%");
    tapPath(panel + "Gore");
    EXPECT_EQ(label("Gore"), "GORE: ON") << "off comes round to on";

    // Fullscreen is put back because the app services are reached globally, not owned by this
    // test. Then the audio system leaves the engine and the fixture's store is installed again,
    // both before the locals they replace are destroyed.
    appServices().setFullscreen(false);
    engine->removeSystem(audio);
    Settings::install(&store);
}

// A virtual pad through SDL reaches every control of the settings screen: the focus ring walks
// the sliders, switches and choices; left and right step a slider or a choice, A switches, B
// leaves. The screen's hint speaks of the pad while it is in use and of taps once the mouse moves.
TEST_F(MainMenuTest, AVirtualPadOperatesEveryControlOfTheSettingsScreen) {
    test::VirtualPad pad;
    ASSERT_TRUE(pad.plugged()) << SDL_GetError();
    SdlInputSource source;
    auto pumpedFrame = [&] {
        // Queued for the next frame number, the one that frames(1) then runs, so pad events enter
        // through the scripted input as part of a normal frame. SDL_JoystickUpdate must come
        // before polling, since it turns the virtual pad's state into events.
        scripted.byFrame[engine->clock().frameCount + 1].push_back([&](Input& in) {
            SDL_JoystickUpdate();
            SDL_Event e;
            SdlInputSource::WindowEvents out;
            while (SDL_PollEvent(&e)) source.handle(e, in, out);
        });
        frames(1);
    };
    // Down and up fall on separate frames, so each is seen as a change of its own. Without the
    // release, a second press of the same button, as in the repeated left steps below, would not
    // register as new.
    auto press = [&](SDL_GameControllerButton b) {
        pad.button(b, true);
        pumpedFrame();
        pad.button(b, false);
        pumpedFrame();
    };
    const std::string panel = "Canvas/SettingsPanel/";
    auto label = [&](const std::string& button) { return at(panel + button + "/Label").get<UiText>()->text; };
    auto hint = [&] { return at(panel + "Hint").get<UiText>()->text; };
    // Lets the source handle the pad's arrival before anything is pressed; the assertion after it
    // confirms the pad was opened.
    pumpedFrame();
    ASSERT_EQ(source.padsConnected(), 1);
    tapPath("Canvas/MenuUi/SettingsButton");
    ASSERT_TRUE(shown("Canvas/SettingsPanel"));
    EXPECT_EQ(hint(), "Tap a switch to change it, drag a slider.");

    enum Check { Focus, Slider, Label };
    struct Step {
        SDL_GameControllerButton button;
        const char* focus;   // the control the focus is on after the press
        const char* expect;  // its label, or its slider value as text
    };
    const auto U = SDL_CONTROLLER_BUTTON_DPAD_UP, D = SDL_CONTROLLER_BUTTON_DPAD_DOWN, L = SDL_CONTROLLER_BUTTON_DPAD_LEFT,
               R = SDL_CONTROLLER_BUTTON_DPAD_RIGHT, A = SDL_CONTROLLER_BUTTON_A;
    // The order matters, as each row starts from the focus and values the previous one left. Left
    // and right change the value on a slider or a choice but move the focus on a switch, as from
    // Shake to Mute. Gore stops at either end with left and right, while A steps it from REDUCED
    // to OFF. UI scale goes 100, 110, 100, 90, and A brings it up to 100 again.
    const Step steps[] = {
        {D, "EffectsSlider", "1.0"},  // the first press shows the focus at the top left
        {L, "EffectsSlider", "0.9"},       {D, "MusicSlider", "1.0"},    {L, "MusicSlider", "0.9"},
        {L, "MusicSlider", "0.8"},         {R, "MusicSlider", "0.9"},    {D, "Shake", "CAMERA SHAKE: ON"},
        {A, "Shake", "CAMERA SHAKE: OFF"}, {L, "Mute", "MUTE: OFF"},     {A, "Mute", "MUTE: ON"},
        {D, "Gore", "GORE: ON"},           {R, "Gore", "GORE: ON"},      {L, "Gore", "GORE: REDUCED"},
        {L, "Gore", "GORE: OFF"},          {L, "Gore", "GORE: OFF"},     {R, "Gore", "GORE: REDUCED"},
        {A, "Gore", "GORE: OFF"},          {D, "Fullscreen", "FULLSCREEN: OFF"},
        {A, "Fullscreen", "FULLSCREEN: ON"}, {D, "LeftHanded", "LEFT-HANDED: OFF"},
        {A, "LeftHanded", "LEFT-HANDED: ON"}, {U, "Fullscreen", "FULLSCREEN: ON"},
        {R, "FocusPause", "PAUSE IN BACKGROUND: OFF"}, {A, "FocusPause", "PAUSE IN BACKGROUND: ON"},
        {U, "UiScale", "UI SCALE: 100%"},  {R, "UiScale", "UI SCALE: 110%"}, {L, "UiScale", "UI SCALE: 100%"},
        {L, "UiScale", "UI SCALE: 90%"},   {A, "UiScale", "UI SCALE: 100%"},
    };
    for (size_t i = 0; i < std::size(steps); ++i) {
        const Step& st = steps[i];
        press(st.button);
        // Names the row in any failure below, since the same assertions run for every step.
        SCOPED_TRACE("step " + std::to_string(i) + " to " + st.focus);
        SceneObject* focus = ui->padFocusObject();
        ASSERT_NE(focus, nullptr);
        EXPECT_EQ(focus->name(), st.focus);
        EXPECT_TRUE(ui->padFocusRingShows());
        // The sy:: is needed because the local enumerator called Slider hides the type's name
        // inside this test.
        if (const auto* slider = focus->get<sy::Slider>()) {
            char value[8];
            // One decimal rounds away the float error left by repeated steps of 0.1, so 1.0 down
            // twice and up once still compares equal to "0.9".
            std::snprintf(value, sizeof value, "%.1f", static_cast<double>(slider->value));
            EXPECT_EQ(std::string(value), st.expect);
        } else {
            EXPECT_EQ(label(st.focus), st.expect);
        }
    }
    // The steps must have reached the store as well as the labels. Music went 1.0, 0.9, 0.8, 0.9,
    // and the scale ended where it began, at 100.
    EXPECT_NEAR(store.getFloat("sy.audio.effects", 1), 0.9f, 1e-4);
    EXPECT_NEAR(store.getFloat("sy.audio.music", 1), 0.9f, 1e-4);
    EXPECT_EQ(store.getInt("sy.audio.mute"), 1);
    EXPECT_EQ(store.getInt("sy.video.gore", 2), 0);
    EXPECT_EQ(store.getInt("sy.ui.scale"), 100);
    EXPECT_EQ(store.getInt("sy.window.pauseOnFocusLoss"), 1);
    EXPECT_EQ(hint(), "D-pad: choose    left/right: change\nA: switch    B: back");

    press(SDL_CONTROLLER_BUTTON_B);
    EXPECT_FALSE(shown("Canvas/SettingsPanel")) << "B is the screen's back button";
    EXPECT_TRUE(shown("Canvas/MenuUi"));
    // This tap comes from the pointer instead of the pad, which is what switches the hint back and
    // hides the focus ring.
    tapPath("Canvas/MenuUi/SettingsButton");
    EXPECT_EQ(hint(), "Tap a switch to change it, drag a slider.") << "the mouse in use again";
    EXPECT_FALSE(ui->padFocusRingShows());

    appServices().setFullscreen(false);
    // The source lets go of its open pads before the virtual device behind them is removed.
    source.closePads();
    pad.unplug();
}

}  // namespace
