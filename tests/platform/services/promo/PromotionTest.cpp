/*
 * Checks how a promotion is read from an asset folder, kept in the settings store, fetched by game
 * code and shown in a pop-up. Tests write a promotion file into a scratch folder, call load and
 * then look at the promotion, the store and the caught error lines. The store outlives a reset of
 * the promotion, which is how a later launch is imitated and why tests of a first launch need an
 * empty store. The fetch test runs the same promotion through an engine and two behaviours, and
 * the last test presses the pop-up's buttons.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/core/Assets.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/services/AppServices.h"
#include "platform/services/Settings.h"
#include "platform/services/promo/Promotion.h"
#include "platform/services/TestSupport.h"

using namespace sy;
using sy::test::LogCatcher;
using sy::test::TempDir;

namespace {

// A complete promotion whose icon and picture ids match the two sprite files that PromoFolder
// creates.
constexpr const char* kGood =
    R"({"title": "Stick Racer", "icon": "promo/icon", "picture": "promo/picture",
        "link": "https://stickyard.example/games/stick-racer"})";

// An asset folder whose "sprite" kind loads any id that has a file under sprites/, so the
// package is tested without the renderer; the pointers it hands back are never looked into here.
struct PromoFolder {
    TempDir dir;
    // Declared after the folder because it is built from its path; members are destroyed in
    // reverse, so the folder is removed last.
    Assets assets{dir.path()};
    PromoFolder() {
        std::filesystem::create_directories(dir / "data");
        std::filesystem::create_directories(dir / "sprites/promo");
        for (const char* id : {"icon", "picture"}) std::ofstream(dir / "sprites/promo" / (std::string(id) + ".json")) << "{}";
        assets.registerKind("sprite", [](Assets& a, const std::string& id, std::string& error) -> std::shared_ptr<const void> {
            // An id without a file fails with an error text and a null pointer, which is how the
            // tests make an icon or picture missing.
            if (!std::filesystem::exists(a.pathOf("sprites/" + id + ".json"))) {
                error = "no such sprite";
                return nullptr;
            }
            return std::make_shared<int>(1);
        });
    }
    // Replaces any earlier text. The temporary stream closes at the end of the statement, so the
    // file is complete before the next load reads it.
    void write(const std::string& text) { std::ofstream(dir / "data/promotion.json") << text; }
};

struct PromotionTest : ::testing::Test {
    Settings store;
    PromoFolder folder;
    Promotion promo;
    // The promotion saves into the installed store, so each test starts with an empty one of its
    // own.
    void SetUp() override { Settings::install(&store); }
    void TearDown() override { Settings::install(nullptr); }
};

TEST_F(PromotionTest, ReadsTheAssetAndKeepsItUnderItsOwnKeys) {
    folder.write(kGood);
    // A value of the game's own, put there first to show that saving the promotion leaves other
    // keys alone.
    store.setInt("Coins", 70);
    ASSERT_TRUE(promo.load(folder.assets));
    EXPECT_EQ(promo.storeLink(), "https://stickyard.example/games/stick-racer");
    EXPECT_EQ(promo.data()->title, "Stick Racer");
    EXPECT_NE(promo.icon(), nullptr);
    EXPECT_NE(promo.picture(), nullptr);
    std::vector<std::string> keys;
    for (auto& e : store.entries()) keys.push_back(e.key);
    // The list is compared whole, so a further key or a renamed one fails too.
    EXPECT_EQ(keys, (std::vector<std::string>{"Coins", "GameIconID", "GameTitle", "GameUrl", "PictureID"}));
    EXPECT_EQ(store.getInt("Coins"), 70);
    EXPECT_EQ(store.getString("PictureID"), "promo/picture");
}

TEST_F(PromotionTest, BadAssetsAreRefusedWithTheFileAndTheFault) {
    struct Case {
        const char* text;  // nullptr: no file at all
        const char* fault;
    };
    // Each text has one fault and is paired with a piece of the message it must produce: the
    // field, the value or the file. The cut-off JSON is only held to naming the file.
    const Case cases[] = {
        {nullptr, "missing"},
        {"{\"icon\": ", "promotion.json"},
        {R"({"icon": "promo/icon", "link": "https://a.example", "colour": 1})", "/colour: unknown field"},
        {R"({"icon": "promo/icon", "link": "ftp://a.example/x"})", "/link: 'ftp://a.example/x'"},
        {R"({"link": "https://a.example"})", "/icon:"},
        {R"({"icon": 3, "link": "https://a.example"})", "/icon: expected a string"},
        {R"({"icon": "promo/nothing", "link": "https://a.example"})", "icon sprite 'promo/nothing'"},
        {"[1, 2]", "expected an object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text ? c.text : "(no file)");
        // Removed on every pass, so the case without text does not find the file of an earlier
        // one.
        std::filesystem::remove(folder.dir / "data/promotion.json");
        if (c.text) folder.write(c.text);
        promo.reset();
        // A new catcher for each case keeps the count of error lines at one.
        LogCatcher log;
        EXPECT_FALSE(promo.load(folder.assets));
        EXPECT_FALSE(promo.fetched());
        ASSERT_EQ(log.errors.size(), 1u) << log.joined();
        EXPECT_NE(log.errors[0].find("promotion.json"), std::string::npos) << log.errors[0];
        EXPECT_NE(log.errors[0].find(c.fault), std::string::npos) << log.errors[0];
        // The empty store also matters to the next case, as stored values could stand in for its
        // broken asset.
        EXPECT_TRUE(store.entries().empty()) << "nothing stored from a bad asset";
    }
}

TEST_F(PromotionTest, AnEarlierLaunchsPromotionStandsInForABrokenAsset) {
    folder.write(kGood);
    ASSERT_TRUE(promo.load(folder.assets));
    // Clears what is held in memory but not the store, as if the program had been started again.
    promo.reset();
    folder.write("not json");
    LogCatcher log;
    EXPECT_TRUE(promo.load(folder.assets));
    EXPECT_EQ(promo.storeLink(), "https://stickyard.example/games/stick-racer");
    EXPECT_EQ(log.errors.size(), 1u) << "the broken file is still reported";
}

TEST_F(PromotionTest, MissingPictureIsReportedButThePromotionStands) {
    folder.write(R"({"icon": "promo/icon", "picture": "promo/gone", "link": "https://a.example"})");
    LogCatcher log;
    // A missing picture leaves a null pointer and one error line, unlike a missing icon, which
    // refuses the whole promotion.
    EXPECT_TRUE(promo.load(folder.assets));
    EXPECT_EQ(promo.picture(), nullptr);
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_NE(log.errors[0].find("promo/gone"), std::string::npos);
}

// The game's carrier sets its flag from the fetch in its creation hook; the icon behaviour reads
// the flag before its first frame, as on a first launch.
struct Carrier : Behaviour {
    bool NewGameIconLoad = false;
    void onCreate() override {
        // The callback may outlive this object, so it holds a Ref and tests it before writing the
        // flag.
        Ref<Carrier> self(this);
        promotion().fetch([self] {
            if (self) self->NewGameIconLoad = true;
        });
    }
};
struct IconReader : Behaviour {
    Ref<Carrier> carrier;
    bool sawFlag = false;
    // Tells a hook that never ran from one that ran and found the flag unset.
    bool started = false;
    void onStart() override {
        started = true;
        sawFlag = carrier && carrier->NewGameIconLoad;
    }
};

TEST_F(PromotionTest, FetchCompletesBeforeTheFirstScenesFirstFrame) {
    // The bad pass shows that the flag depends on a promotion being there: "{}" names no icon, so
    // the fetch leaves the flag alone.
    for (bool good : {true, false}) {
        SCOPED_TRACE(good);
        folder.write(good ? kGood : "{}");
        // With a shared store the promotion saved by the good pass would stand in during the bad
        // one.
        Settings fresh;  // a first launch: nothing stored from before
        Settings::install(&fresh);
        promo.reset();
        Promotion::install(&promo);
        Engine engine;
        // The assets and the installed promotion are in place before the carrier is added, because
        // its creation hook starts the fetch.
        engine.setAssets(&folder.assets);
        // Takes the error line that the bad pass causes.
        LogCatcher quiet;
        auto& carrier = engine.createObject("carrier").add<Carrier>();
        auto& reader = engine.createObject("icon").add<IconReader>();
        reader.carrier.reset(&carrier);
        engine.frame(0.016f);
        EXPECT_TRUE(reader.started);
        EXPECT_EQ(reader.sawFlag, good);
        Promotion::install(nullptr);
        // Puts the fixture's store back before the local one is destroyed.
        Settings::install(&store);
    }
}

TEST_F(PromotionTest, PopUpShowsOnlyAPromotionAndItsButtonsWork) {
    const int w = 1280, h = 720;
    const PromoPopupLayout l = promoPopupLayout(w, h);
    // Presses go to the middle of the rectangles from the layout, using the same screen size.
    auto centre = [](const PromoRect& r) { return Vec2{r.x + r.w / 2, r.y + r.h / 2}; };
    promo.show();
    EXPECT_FALSE(promo.popupVisible()) << "nothing fetched, nothing shown";
    folder.write(kGood);
    ASSERT_TRUE(promo.load(folder.assets));
    promo.show();
    EXPECT_TRUE(promo.popupVisible());
    EXPECT_FALSE(promo.pointerPressed({2, 2}, w, h)) << "outside the panel the game gets the press";
    EXPECT_TRUE(promo.pointerPressed(centre(l.close), w, h));
    EXPECT_FALSE(promo.popupVisible());
    promo.show();
    EXPECT_FALSE(promo.popupVisible()) << "every return to the menu asks; the pop-up opens once per launch";
    // The pop-up has had its one showing, and a reset with a new load counts as another launch.
    promo.reset();
    ASSERT_TRUE(promo.load(folder.assets));
    // Set before the get button is pressed, since that press asks the services to open the link.
    appServices().setHeadless(true);
    promo.show();
    EXPECT_TRUE(promo.pointerPressed(centre(l.getButton), w, h));
    EXPECT_EQ(appServices().lastOpenedUrl(), "https://stickyard.example/games/stick-racer");
    EXPECT_FALSE(promo.popupVisible());
    // The parts of the pop-up lie inside its panel and do not overlap.
    for (const PromoRect* r : {&l.close, &l.picture, &l.getButton}) {
        EXPECT_GE(r->x, l.panel.x);
        EXPECT_LE(r->x + r->w, l.panel.x + l.panel.w);
        EXPECT_GE(r->y, l.panel.y);
        EXPECT_LE(r->y + r->h, l.panel.y + l.panel.h);
    }
    // From low to high y the order is get button, picture, close button; edges may touch.
    EXPECT_LE(l.getButton.y + l.getButton.h, l.picture.y);
    EXPECT_LE(l.picture.y + l.picture.h, l.close.y);
}

}  // namespace
