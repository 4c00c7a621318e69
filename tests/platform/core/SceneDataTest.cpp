/*
 * Writes small JSON scenes and templates to a temporary directory, loads them through Assets and
 * Engine, and checks the resulting objects, the load states or the error text. Keeper and Plain
 * are registered under type names, so the files can create them and fill the fields they reflect.
 * Some tests go through the engine, where a load can be immediate, queued for the end of a frame
 * or in the background. Others call Assets directly to inspect the errors. Keeper also holds a
 * static reference to its single instance, which must be reset around each test because it
 * outlives the engine.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "platform/core/Assets.h"
#include "platform/core/BuildList.h"
#include "platform/core/Engine.h"
#include "platform/core/Reflect.h"

using namespace sy;
namespace fs = std::filesystem;

namespace {

enum class Mode { Calm, Angry };
// The unnamed argument only selects the overload by enum type. The pairs give the spellings a file
// may use: "Angry" becomes Mode::Angry, while a number such as 7 is refused.
std::vector<std::pair<Mode, const char*>> enumNames(Mode) { return {{Mode::Calm, "Calm"}, {Mode::Angry, "Angry"}}; }

struct Pair {
    std::string Text;
    int Count = 0;
    // Pair is not a behaviour, so it describes its fields through this function; that lets a
    // vector of pairs load from an array of JSON objects.
    static void reflectRecord(FieldList<Pair>& f) {
        f.add("Text", &Pair::Text);
        f.add("Count", &Pair::Count);
    }
};

// A single-instance carrier, like the game's own.
struct Keeper : Behaviour {
    static inline Ref<Keeper> Instance;
    int Value = 0;
    float Speed = 1;
    bool Flag = false;
    std::string Label;
    Vec3 Where{0, 0, 0};
    Color Tint;
    Mode Mood = Mode::Calm;
    std::vector<int> Numbers;
    std::vector<Pair> Pairs;
    Ref<SceneObject> Other;
    Ref<Keeper> Partner;
    Ref<SceneObject> Prefab;
    EventList OnPoke;
    int poked = 0;

    // The first Keeper takes Instance and is kept across scene loads. A later one finds it taken
    // and destroys itself.
    void onCreate() override { claimSingleInstance(Instance, *this, Persist::Yes); }
    void Poke(int by) { poked += by; }

    static void reflect(TypeBuilder<Keeper>& t) {
        t.field("Value", &Keeper::Value).field("Speed", &Keeper::Speed).field("Flag", &Keeper::Flag);
        t.field("Label", &Keeper::Label).field("Where", &Keeper::Where).field("Tint", &Keeper::Tint);
        t.field("Mood", &Keeper::Mood).field("Numbers", &Keeper::Numbers).field("Pairs", &Keeper::Pairs);
        t.field("Other", &Keeper::Other).field("Partner", &Keeper::Partner).field("Prefab", &Keeper::Prefab);
        t.field("OnPoke", &Keeper::OnPoke);
        // Makes the method callable by name, so an event entry in a file can give "op": "Poke"
        // with its argument.
        t.op("Poke", &Keeper::Poke);
    }
};

struct Plain : Behaviour {
    int Hits = 0;
    Ref<SceneObject> Inner;
    static void reflect(TypeBuilder<Plain>& t) { t.field("Hits", &Plain::Hits).field("Inner", &Plain::Inner); }
};

struct SceneDataTest : ::testing::Test {
    // The process id and the test name keep tests that run at the same time out of each other's
    // files.
    fs::path dir = fs::temp_directory_path() / ("sy-scenes-" + std::to_string(::getpid()) + "-" +
                                                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
    Engine engine;
    std::unique_ptr<Assets> assets;
    BuildList builds;

    void SetUp() override {
        registerType<Keeper>("Keeper");
        registerType<Plain>("Plain");
        // Without this, an instance left from another test could make the new scene's Keeper count
        // as a duplicate.
        Keeper::Instance.reset();
        fs::create_directories(dir / "scenes");
        fs::create_directories(dir / "templates");
        assets = std::make_unique<Assets>(dir);
        engine.setAssets(assets.get());
        // Position in this list is the scene's index, so loadScene(0) means First. Bad is listed
        // so that its load gets past the list check and fails on its contents.
        builds = BuildList({"First", "Second", "Bad"});
        engine.setBuildList(&builds);
        // Inner names Core by a path relative to the template's own root, so each placed copy can
        // resolve it within itself.
        write("templates/thing.json", R"({"name": "Thing", "components": [{"type": "Plain", "Hits": 2,
            "Inner": {"ref": "Core"}}], "children": [{"name": "Core"}]})");
        // One scene covers the field kinds together. Carrier refers to itself and to an object
        // that comes later in the file, under an inactive parent. Placed overrides its template by
        // path, where the empty path means the template's root.
        write("scenes/First.json", R"({"objects": [
            {"name": "Carrier", "components": [{"type": "Keeper", "Value": 7, "Speed": 2.5, "Flag": true,
              "Label": "hi", "Where": [1, 2], "Tint": "#ff000080", "Mood": "Angry", "Numbers": [1, 2, 3],
              "Pairs": [{"Text": "a", "Count": 1}], "Other": {"ref": "Box/Lid"}, "Partner": {"ref": "Carrier"},
              "Prefab": {"template": "thing"},
              "OnPoke": [{"target": {"ref": "Carrier"}, "type": "Keeper", "op": "Poke", "arg": 4}]}]},
            {"name": "Box", "active": false, "children": [{"name": "Lid", "tag": "Enemy"}]},
            {"template": "thing", "name": "Placed", "position": [3, 0],
             "overrides": {"": {"components": {"Plain": {"Hits": 9}}}, "Core": {"active": false}}}]})");
        // This Carrier has its own Keeper with value 99, which must lose to the one that persists
        // from First.
        write("scenes/Second.json", R"({"objects": [{"name": "Carrier", "components": [{"type": "Keeper", "Value": 99}]},
                                                    {"name": "Local"}]})");
        // Valid JSON with a value of the wrong type: Hits is an int but the file gives text.
        write("scenes/Bad.json", R"({"objects": [{"name": "X", "components": [{"type": "Plain", "Hits": "many"}]}]})");
    }
    void TearDown() override {
        Keeper::Instance.reset();
        fs::remove_all(dir);
    }
    void write(const std::string& rel, const std::string& text) {
        // The temporary stream is closed at the end of the statement, so the text is on disk
        // before a load reads it.
        std::ofstream(dir / rel) << text;
    }
};

TEST_F(SceneDataTest, FieldsReferencesTemplatesAndEventsLoad) {
    ASSERT_TRUE(engine.loadSceneNow("First"));
    Keeper* k = Keeper::Instance.get();
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(k->Value, 7);
    EXPECT_FLOAT_EQ(k->Speed, 2.5f);
    EXPECT_TRUE(k->Flag);
    EXPECT_EQ(k->Label, "hi");
    // The file gives two numbers for Where; z stays 0.
    EXPECT_EQ(k->Where, Vec3(1, 2, 0));
    // The last two hex digits of #ff000080 are alpha: 0x80 is 128, about 0.502 of 255.
    EXPECT_NEAR(k->Tint.a, 128 / 255.0f, 1e-6);
    EXPECT_EQ(k->Mood, Mode::Angry);
    EXPECT_EQ(k->Numbers, (std::vector<int>{1, 2, 3}));
    ASSERT_EQ(k->Pairs.size(), 1u);
    EXPECT_EQ(k->Pairs[0].Count, 1);
    ASSERT_TRUE(k->Other);
    // The path Box/Lid resolves although Box is switched off, so inactive objects can be
    // referenced.
    EXPECT_EQ(k->Other->tag(), "Enemy");
    EXPECT_EQ(k->Partner.get(), k);
    ASSERT_TRUE(k->Prefab);
    // A template reference yields the template itself, which is loaded but takes no part in the
    // scene.
    EXPECT_TRUE(k->Prefab->isDormant());
    k->OnPoke.invoke();
    // The event passes the argument stored in the file, so one call adds 4 to poked.
    EXPECT_EQ(k->poked, 4);

    SceneObject* placed = engine.activeScene().find("Placed");
    ASSERT_NE(placed, nullptr);
    // The override replaces the 2 that the template sets.
    EXPECT_EQ(placed->get<Plain>()->Hits, 9);
    EXPECT_FALSE(placed->findChild("Core")->activeSelf());
    // A reference inside the template points into this copy, not into the template.
    EXPECT_EQ(placed->get<Plain>()->Inner.get(), placed->findChild("Core"));
    // Dormant templates are covered only by searches of everything loaded.
    EXPECT_EQ(engine.findAll<Plain>().size(), 1u);
    // The two are the placed copy and the dormant template it came from.
    EXPECT_EQ(engine.findAllLoaded<Plain>().size(), 2u);
}

TEST_F(SceneDataTest, SingleInstanceSurvivesLoadsAndDuplicatesDestroyThemselves) {
    ASSERT_TRUE(engine.loadSceneNow("First"));
    Keeper* first = Keeper::Instance.get();
    first->Value = 42;
    auto req = engine.loadScene("Second");
    // loadScene only queues the request; the old scene stays active until the next frame completes
    // the load.
    EXPECT_EQ(req->state, LoadState::Pending);
    engine.frame(0.016f);
    EXPECT_EQ(req->state, LoadState::Loaded);
    EXPECT_EQ(engine.activeScene().name(), "Second");
    EXPECT_EQ(Keeper::Instance.get(), first);
    // The value is neither the 7 from First nor the 99 from Second, which shows that the same
    // object lived on.
    EXPECT_EQ(first->Value, 42);
    EXPECT_EQ(engine.findAll<Keeper>().size(), 1u) << "the scene's own copy destroyed itself before the first frame";
    EXPECT_NE(engine.activeScene().find("Local"), nullptr);
    EXPECT_EQ(engine.activeScene().find("Box"), nullptr);
}

// Asks for its own pace when created, as a scene that starts in slow motion would.
struct SlowStart : Behaviour {
    void onCreate() override {
        engine().clock().timeScale = 0.5f;
        engine().clock().targetFrameRate = 30;
    }
};

TEST_F(SceneDataTest, EveryLoadStartsAtTimeScaleOneAndTheDefaultFrameRate) {
    struct Case {
        const char* from;
        float scale;
        int frameRate;
    };
    // A level paused on its win panel, the sandbox's slow motion, a scene that asked for 30 fps.
    const Case cases[] = {{"paused", 0, 60}, {"slow motion", 0.25f, 60}, {"low frame rate", 1, 30}};
    for (const Case& c : cases) {
        // Each case begins from a fresh load of First, since the second half of the previous case
        // left Second active.
        ASSERT_TRUE(engine.loadSceneNow("First"));
        engine.clock().timeScale = c.scale;
        engine.clock().targetFrameRate = c.frameRate;
        engine.loadScene(0);  // back to the first scene by index, at the end of a frame
        engine.frame(0.016f);
        EXPECT_EQ(engine.activeScene().name(), "First") << c.from;
        EXPECT_EQ(engine.clock().timeScale, 1.0f) << c.from;
        EXPECT_EQ(engine.clock().targetFrameRate, Clock::kDefaultFrameRate) << c.from;

        // The same pace is set again to test the immediate load, which takes a different route
        // from the queued one above.
        engine.clock().timeScale = c.scale;
        engine.clock().targetFrameRate = c.frameRate;
        ASSERT_TRUE(engine.loadSceneNow("Second"));
        EXPECT_EQ(engine.clock().timeScale, 1.0f) << c.from;
        EXPECT_EQ(engine.clock().targetFrameRate, Clock::kDefaultFrameRate) << c.from;
        // A scale of 0 carried over from the paused case would leave this time unchanged after the
        // frame.
        const double before = engine.clock().time;
        engine.frame(0.016f);
        EXPECT_GT(engine.clock().time, before) << c.from << ": game time runs in the new scene";
    }

    // A load that fails leaves the scene, and so its pace, as it was.
    engine.clock().timeScale = 0;
    engine.loadScene("Bad");
    engine.frame(0.016f);
    EXPECT_EQ(engine.clock().timeScale, 0.0f);

    // A scene's own creation hooks come after the reset and keep what they ask for.
    registerType<SlowStart>("SceneDataSlowStart");
    // Second has already been loaded in this test; the changed text takes effect because the scene
    // file is read again on the next load.
    write("scenes/Second.json", R"({"objects": [{"name": "Pace", "components": [{"type": "SceneDataSlowStart"}]}]})");
    ASSERT_TRUE(engine.loadSceneNow("Second"));
    EXPECT_EQ(engine.clock().timeScale, 0.5f);
    EXPECT_EQ(engine.clock().targetFrameRate, 30);
}

TEST_F(SceneDataTest, LoadsOutsideTheBuildListOrOfBadFilesChangeNothing) {
    ASSERT_TRUE(engine.loadSceneNow("First"));
    auto missing = engine.loadScene("Nowhere");
    // A name outside the build list fails in the call itself, while Bad is accepted and fails
    // during the frame.
    EXPECT_EQ(missing->state, LoadState::Failed);
    auto bad = engine.loadScene("Bad");
    engine.frame(0.016f);
    EXPECT_EQ(bad->state, LoadState::Failed);
    // The message gives the file, then a JSON pointer to the value: the first object, its first
    // component, field Hits.
    EXPECT_NE(bad->error.find("Bad.json: /objects/0/components/0/Hits: expected a whole number"), std::string::npos)
        << bad->error;
    EXPECT_EQ(engine.activeScene().name(), "First");
    EXPECT_NE(engine.activeScene().find("Box"), nullptr);
}

TEST_F(SceneDataTest, BackgroundLoadCompletesInALaterFrame) {
    ASSERT_TRUE(engine.loadSceneNow("First"));
    // The second argument asks for a background load. It is still pending after the first frame,
    // where an ordinary load would be done.
    auto req = engine.loadScene("Second", true);
    engine.frame(0.016f);
    EXPECT_EQ(req->state, LoadState::Pending);
    engine.frame(0.016f);
    EXPECT_EQ(req->state, LoadState::Loaded);
}

TEST_F(SceneDataTest, CloneCopiesFieldsAndRunsCreationHooks) {
    ASSERT_TRUE(engine.loadSceneNow("First"));
    SceneObject* t = assets->templateRoot("thing");
    ASSERT_NE(t, nullptr);
    SceneObject& copy = instantiate(*t, Vec3(5, 1, 0), Quat(1, 0, 0, 0));
    EXPECT_EQ(copy.name(), "Thing(Clone)");
    // The clone takes 2 from the template, not the 9 that First sets on its own placed copy.
    EXPECT_EQ(copy.get<Plain>()->Hits, 2);
    // References inside the cloned tree are redirected to the clone's own children.
    EXPECT_EQ(copy.get<Plain>()->Inner.get(), copy.findChild("Core"));
    // The template is dormant, but the copy made from it is active.
    EXPECT_TRUE(copy.activeInHierarchy());
    EXPECT_EQ(copy.position(), Vec3(5, 1, 0));
}

struct MalformedCase {
    const char* text;
    // A fragment that must appear somewhere in the error, so the rest of the message may vary.
    const char* expected;
};

TEST_F(SceneDataTest, MalformedFilesAreRefusedWithFileAndPointer) {
    const MalformedCase cases[] = {
        {"{", "syntax error"},
        {"[]", "/: expected {\"objects\": [...]}"},
        {R"({"objects": {}})", "/objects: expected an array of objects"},
        {R"({"objects": [{"name": 3}]})", "/objects/0/name: expected a string"},
        {R"({"objects": [{"nmae": "x"}]})", "/objects/0/nmae: unknown key"},
        {R"({"objects": [{"components": [{"type": "Nope"}]}]})", "/objects/0/components/0/type: unknown behaviour type 'Nope'"},
        {R"({"objects": [{"components": [{"type": "Plain", "Hitz": 1}]}]})", "/objects/0/components/0/Hitz: Plain has no field 'Hitz'"},
        {R"({"objects": [{"components": [{"type": "Plain", "Inner": {"ref": "Ghost"}}]}]})", "/objects/0/components/0/Inner: no object at path 'Ghost'"},
        {R"({"objects": [{"template": "missing"}]})", "missing.json: cannot read"},
        {R"({"objects": [{"position": [1, "a"]}]})", "/objects/0/position/1: expected a number"},
        {R"({"objects": [{"components": [{"type": "Keeper", "Value": 1e300}]}]})", "/objects/0/components/0/Value: integer out of range"},
        {R"({"objects": [{"components": [{"type": "Keeper", "Value": 18446744073709551615}]}]})",
         "/objects/0/components/0/Value: integer out of range: expected a whole number from -2147483648 to 2147483647, got 18446744073709551615"},
        {R"({"objects": [{"components": [{"type": "Keeper", "Value": -2147483649}]}]})", "/objects/0/components/0/Value: integer out of range"},
        {R"({"objects": [{"components": [{"type": "Keeper", "Numbers": [1, 2.5]}]}]})", "/objects/0/components/0/Numbers/1: expected a whole number"},
        {R"({"objects": [{"components": [{"type": "Keeper", "Speed": 1e39}]}]})",
         "/objects/0/components/0/Speed: number out of range: expected a finite number from -1e18 to 1e18, got 1e+39"},
        {R"({"objects": [{"components": [{"type": "Keeper", "Speed": -1e400}]}]})",
         "/objects/0/components/0/Speed: number overflow parsing '-1e400' (beyond the range of a double)"},
        {R"({"objects": [{"position": [1, 1e19]}]})", "/objects/0/position/1: number out of range"},
        {R"({"objects": [{"components": [{"type": "Keeper", "Mood": 7}]}]})", "/objects/0/components/0/Mood: unknown value 7"},
        {R"({"objects": [{"n\u0000me": "x"}]})", "/objects/0/n\x00me: unknown key"},
        {R"({"objects": [{"components": [{"type": "No\u0000pe\n"}]}]})", "unknown behaviour type 'No\x00pe\x0A'"},
        {"{\"objects\": [{\"name\": \"\xff\"}]}", "/objects/0/name: parse error at line 1, column 24: syntax error while parsing value - invalid string: ill-formed UTF-8 byte"},
        {R"({"objects": [{"components": [{"type": "Keeper", "OnPoke": [{"target": null, "type": "Keeper", "op": "Kick"}]}]}]})",
         "/objects/0/components/0/OnPoke/0/op: Keeper has no operation 'Kick'"},
    };
    for (const auto& c : cases) {
        write("scenes/Bad.json", c.text);
        std::string error;
        // Building through Assets alone leaves the engine's current scene out of it and returns
        // the error text directly.
        auto scene = assets->buildScene("Bad", 2, error);
        EXPECT_EQ(scene, nullptr) << c.text;
        EXPECT_NE(error.find("Bad.json"), std::string::npos) << error;
        EXPECT_NE(error.find(c.expected), std::string::npos) << "got: " << error << "\nfor: " << c.text;
        // The explicit length 2 is needed: built from the bare literal, the string would end at
        // the NUL and only newlines would be searched for.
        EXPECT_EQ(error.find_first_of(std::string("\n\0", 2)), std::string::npos) << "one whole line: " << error;
    }
}

TEST_F(SceneDataTest, DeepNestingAndHugeFilesAreRefusedNotCrashed) {
    // The file is 100,000 arrays deep. The depth limit has to turn it into an error before nested
    // parsing can exhaust the stack.
    write("scenes/Bad.json", std::string(100000, '[') + std::string(100000, ']'));
    std::string error;
    EXPECT_EQ(assets->buildScene("Bad", 2, error), nullptr);
    EXPECT_NE(error.find("nesting deeper"), std::string::npos) << error;
}

// Each template places the one below it ten times: five levels make 111,111 objects, which no
// file may make, however small each file is.
TEST_F(SceneDataTest, TemplatesThatMultiplyBeyondTheObjectCapAreRefused) {
    write("templates/t0.json", R"({"name": "Leaf"})");
    // Each level makes one object plus ten copies of the level below: 1, 11, 111, 1,111, 11,111
    // and then 111,111.
    for (int level = 1; level <= 5; ++level) {
        std::string children;
        // The separator goes before each entry except the first, as JSON allows no trailing comma.
        for (int i = 0; i < 10; ++i) children += std::string(i ? ", " : "") + "{\"template\": \"t" + std::to_string(level - 1) + "\"}";
        write("templates/t" + std::to_string(level) + ".json", "{\"name\": \"L\", \"children\": [" + children + "]}");
    }
    std::string error;
    EXPECT_NE(assets->templateRoot("t4", error), nullptr) << error;  // 11,111 objects
    EXPECT_EQ(assets->templateRoot("t5", error), nullptr);
    // The root and nine children make 1 + 9 * 11,111 = 100,000 objects, exactly the cap, so the
    // tenth child, index 9, is the one refused.
    EXPECT_NE(error.find("t5.json: /children/9: the file makes more than 100000 objects"), std::string::npos) << error;
}

TEST_F(SceneDataTest, TemplateThatContainsItselfIsRefused) {
    // The template names its own file as a child; expanding it without a check would never end.
    write("templates/loop.json", R"({"name": "L", "children": [{"template": "loop"}]})");
    std::string error;
    EXPECT_EQ(assets->templateRoot("loop", error), nullptr);
    EXPECT_NE(error.find("contains itself"), std::string::npos) << error;
}

}  // namespace
