// Data tables: a record read from tables/<id>.json, named from scene files by id and shared by
// every scene that names it; faults name the file and the JSON pointer.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/core/Assets.h"
#include "platform/core/BuildList.h"
#include "platform/core/DataTable.h"
#include "platform/core/Engine.h"
#include "platform/core/Json.h"
#include "platform/core/ReflectTable.h"

using namespace sy;
namespace fs = std::filesystem;

namespace {

// One row of the test table. The defaults matter: a row written as {} must come out with Count 0,
// Delay 1.5 and an empty Note.
struct WaveRow {
    int Count = 0;
    float Delay = 1.5f;
    std::string Note;
    // The names given here are the keys accepted in the file; a key outside the list, such as
    // "Knives", is refused as an unknown field.
    static void reflectRecord(FieldList<WaveRow>& f) {
        f.add("Count", &WaveRow::Count);
        f.add("Delay", &WaveRow::Delay);
        f.add("Note", &WaveRow::Note);
    }
};

// A record that holds a list of other records, so that faults inside a row get a pointer with the
// row's index. The test files leave out the title, which shows that its default survives loading.
struct WaveTable {
    std::string title = "Waves";
    std::vector<WaveRow> Rows;
    static void reflectRecord(FieldList<WaveTable>& f) {
        f.add("title", &WaveTable::title);
        f.add("Rows", &WaveTable::Rows);
    }
};

// A second table type, needed to show what happens when a field or a cast asks for the wrong one.
struct ColourTable {
    std::vector<Color> Colours;
    static void reflectRecord(FieldList<ColourTable>& f) { f.add("Colours", &ColourTable::Colours); }
};

// The scene side of a table: a component whose field is written as {"table": "id"} and reads as a
// typed reference to the loaded record.
struct WaveReader : Behaviour {
    TableRef<WaveTable> waves;
    static void reflect(TypeBuilder<WaveReader>& t) { t.field("waves", &WaveReader::waves); }
};

// Each test gets its own folder on disk with two tables and two scenes that name the same table.
// Tests overwrite these files to bring about faults, then load either through the engine or
// straight from the assets.
struct DataTableTest : ::testing::Test {
    // The process id separates parallel runs, and the test name separates tests within one
    // process.
    fs::path dir = fs::temp_directory_path() / ("sy-tables-" + std::to_string(::getpid()) + "-" +
                                                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
    Engine engine;
    std::unique_ptr<Assets> assets;
    BuildList builds{{"One", "Two"}};

    void SetUp() override {
        // This runs again for each test in the same process, which works because registering the
        // same name and type twice is accepted.
        registerTableType<WaveTable>("TestWaveTable");
        registerTableType<ColourTable>("TestColourTable");
        registerType<WaveReader>("TestWaveReader");
        fs::create_directories(dir / "tables" / "sub");
        fs::create_directories(dir / "scenes");
        assets = std::make_unique<Assets>(dir);
        registerTableAssets(*assets);
        engine.setAssets(assets.get());
        engine.setBuildList(&builds);
        write("tables/waves.json", R"({"type": "TestWaveTable", "data": {"Rows": [
            {"Count": 3, "Note": "first"}, {"Count": 0, "Delay": 0.25}, {}]}})");
        write("tables/sub/colours.json", R"({"type": "TestColourTable", "data": {"Colours": ["#ff0000"]}})");
        write("scenes/One.json", R"({"objects": [{"name": "Reader", "components": [{"type": "TestWaveReader", "waves": {"table": "waves"}}]}]})");
        write("scenes/Two.json", R"({"objects": [{"name": "Reader", "components": [{"type": "TestWaveReader", "waves": {"table": "waves"}}]}]})");
    }
    void TearDown() override { fs::remove_all(dir); }
    // Replaces the whole file and closes it at the end of the statement, so the next load sees the
    // new text.
    void write(const std::string& rel, const std::string& text) { std::ofstream(dir / rel) << text; }
    // Builds the scene from the assets alone, without the engine, so a test may replace the assets
    // first. If the scene loads after all, the failure is recorded and an empty string comes back,
    // which also fails the caller's search.
    std::string loadError(const std::string& scene) {
        std::string error;
        EXPECT_EQ(assets->buildScene(scene, 0, error), nullptr) << scene << " loaded";
        return error;
    }
};

TEST_F(DataTableTest, ASceneNamesATableByIdAndReadsItsRowsInOrder) {
    ASSERT_TRUE(engine.loadSceneNow("One"));
    const WaveReader* reader = engine.findFirst<WaveReader>();
    ASSERT_NE(reader, nullptr);
    ASSERT_TRUE(reader->waves);
    const WaveTable& t = *reader->waves.get();
    EXPECT_EQ(t.title, "Waves") << "a field the file leaves out keeps its default";
    ASSERT_EQ(t.Rows.size(), 3u);
    EXPECT_EQ(t.Rows[0].Count, 3);
    EXPECT_EQ(t.Rows[0].Note, "first");
    EXPECT_FLOAT_EQ(t.Rows[1].Delay, 0.25f);
    EXPECT_FLOAT_EQ(t.Rows[2].Delay, 1.5f);

    // The next scene shares the same table, read once; the dump writes the id back.
    const WaveTable* first = reader->waves.get();
    // This load replaces the scene the reader belongs to, so the table's address was saved
    // beforehand to compare with what the new reader sees.
    ASSERT_TRUE(engine.loadSceneNow("Two"));
    EXPECT_EQ(engine.findFirst<WaveReader>()->waves.get(), first);
    const Json fields = writeFields(*engine.findFirst<WaveReader>());
    // The dump holds the reference in the form it was read from, not the rows of the table.
    EXPECT_EQ(fields["waves"], Json({{"table", "waves"}}));

    std::string error;
    // A slash in the id stands for a subfolder: this is tables/sub/colours.json.
    auto colours = assets->get<DataTable>("sub/colours", error);
    ASSERT_NE(colours, nullptr) << error;
    EXPECT_EQ(colours->typeName(), "TestColourTable");
    // Asking for another type than the one stored gives null, so a caller can test for the type.
    EXPECT_EQ(colours->as<WaveTable>(), nullptr);
    ASSERT_NE(colours->as<ColourTable>(), nullptr);
    EXPECT_EQ(colours->as<ColourTable>()->Colours.at(0).r, 1.0f);
}

TEST_F(DataTableTest, AFaultNamesTheTableFileAndItsPointerAndTheSceneField) {
    // Each text is paired with the part of the message it must bring about. Indexes count from 0,
    // so a bad Count in the second row is reported at /data/Rows/1/Count. The last text is cut off
    // in the middle, and for that one only the file name is checked.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"type": "TestWaveTable", "data": {"Rows": [{}, {"Count": "many"}]}})", "waves.json: /data/Rows/1/Count: expected a whole number"},
        {R"({"type": "TestWaveTable", "data": {"Rows": [{"Knives": 3}]}})", "waves.json: /data/Rows/0/Knives: unknown field 'Knives'"},
        {R"({"type": "TestWaveTable", "data": {"Rows": {}}})", "waves.json: /data/Rows: expected an array"},
        {R"({"type": "NoSuchTable", "data": {}})", "waves.json: /type: unknown table type 'NoSuchTable' (known: "},
        {R"({"data": {}})", "waves.json: /: expected {\"type\""},
        {R"({"type": "TestWaveTable", "rows": []})", "waves.json: /rows: unknown key"},
        {R"({"type": "TestWaveTable", "data": {)", "waves.json"},
    };
    for (auto [text, expected] : cases) {
        write("tables/waves.json", text);
        assets = std::make_unique<Assets>(dir);  // nothing cached from the last case
        registerTableAssets(*assets);
        const std::string error = loadError("One");
        // The message carries both places: first the scene field that asked for the table, then
        // the fault inside the table file.
        EXPECT_NE(error.find("One.json: /objects/0/components/0/waves: "), std::string::npos) << error;
        EXPECT_NE(error.find(expected), std::string::npos) << text << "\n" << error;
    }
}

TEST_F(DataTableTest, AFieldRefusesAMissingTableOrOneOfAnotherType) {
    write("scenes/One.json", R"({"objects": [{"name": "R", "components": [{"type": "TestWaveReader", "waves": {"table": "sub/colours"}}]}]})");
    // The file exists and is well formed, so only the type of its record stands in the way. The
    // message gives both type names.
    EXPECT_NE(loadError("One").find("/waves: table 'sub/colours' holds a TestColourTable, not a TestWaveTable"), std::string::npos)
        << loadError("One");
    write("scenes/One.json", R"({"objects": [{"name": "R", "components": [{"type": "TestWaveReader", "waves": {"table": "nowhere"}}]}]})");
    EXPECT_NE(loadError("One").find("nowhere.json"), std::string::npos) << loadError("One");
    // An id that climbs out of the tables folder is refused as an id and not reported as a missing
    // file.
    write("scenes/One.json", R"({"objects": [{"name": "R", "components": [{"type": "TestWaveReader", "waves": {"table": "../waves"}}]}]})");
    EXPECT_NE(loadError("One").find("bad table id '../waves'"), std::string::npos) << loadError("One");
    // A bare string is not taken as a shorthand for the id.
    write("scenes/One.json", R"({"objects": [{"name": "R", "components": [{"type": "TestWaveReader", "waves": "waves"}]}]})");
    EXPECT_NE(loadError("One").find("/waves: expected {\"table\": \"id\"}"), std::string::npos) << loadError("One");

    // A null reference is an empty one.
    write("scenes/One.json", R"({"objects": [{"name": "R", "components": [{"type": "TestWaveReader", "waves": null}]}]})");
    // Loaded through the engine this time, since an empty reference must not stop the scene from
    // loading.
    ASSERT_TRUE(engine.loadSceneNow("One"));
    EXPECT_FALSE(engine.findFirst<WaveReader>()->waves);
    EXPECT_EQ(engine.findFirst<WaveReader>()->waves.get(), nullptr);
}

// Works without the fixture and registers the first pair itself, so it passes whether it runs
// alone or after tests that have already registered it.
TEST(DataTableTypes, ANameIsOneTypeAndATypeHasOneName) {
    registerTableType<WaveTable>("TestWaveTable");
    EXPECT_NO_THROW(registerTableType<WaveTable>("TestWaveTable")) << "the same pair again changes nothing";
    // Both directions are refused: a second type under a taken name, and a second name for a type
    // that already has one.
    EXPECT_THROW(registerTableType<ColourTable>("TestWaveTable"), RegistrationError);
    EXPECT_THROW(registerTableType<WaveTable>("TestWaveTableAgain"), RegistrationError);
    ASSERT_NE(findTableType("TestWaveTable"), nullptr);
    // The refused attempts must leave the registry as it was: the first name still leads to
    // WaveTable, and the second was never entered.
    EXPECT_EQ(*findTableType("TestWaveTable")->type, typeid(WaveTable));
    EXPECT_EQ(findTableType("TestWaveTableAgain"), nullptr);
}

}  // namespace
