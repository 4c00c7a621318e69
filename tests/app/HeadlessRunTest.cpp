// Runs the real program headless, as a player or CI would, and reads its report.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "support/RunGame.h"

using namespace sy::test;

namespace {

TEST(HeadlessRun, ReportsSceneFramesTimeSettingsAndLoads) {
    // The fresh folder makes the first visit count 1. The second run below shares it, so its count
    // reads 2.
    TempDir data;
    const RunResult r = runGame({"--headless", "--scene", "Demo", "--frames", "120", "--dt", "0.02", "--seed", "5",
                                 "--data-dir", data.path().string()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const auto j = r.report();
    EXPECT_EQ(j["scene"], "Demo");
    const auto scenes = readJson(std::string(STICKYARD_SOURCE_ASSETS) + "/data/build.json")["scenes"];
    // The position is looked up, so scenes added ahead of Demo leave the test valid. Without the
    // assertion a missing Demo would give the list's length as its index.
    const auto demo = std::find(scenes.begin(), scenes.end(), "Demo");
    ASSERT_NE(demo, scenes.end());
    EXPECT_EQ(j["buildIndex"], demo - scenes.begin());  // its place in the build list
    EXPECT_EQ(j["frames"], 120);
    // 120 frames of 0.02 s make 2.4 s; the tolerance takes up rounding.
    EXPECT_NEAR(j["gameTime"].get<double>(), 2.4, 1e-4);
    EXPECT_EQ(j["settings"]["demo.visits"]["type"], "int");
    EXPECT_EQ(j["settings"]["demo.visits"]["value"], 1);
    EXPECT_EQ(j["sceneLoads"][0]["outcome"], "loaded");
    EXPECT_EQ(j["errors"], 0);

    // The saved setting is there for the next run.
    const RunResult again = runGame({"--headless", "--scene", "Demo", "--frames", "120", "--dt", "0.02", "--data-dir",
                                     data.path().string()});
    EXPECT_EQ(again.report()["settings"]["demo.visits"]["value"], 2);
}

TEST(HeadlessRun, SameReplayAndSeedGiveByteIdenticalReports) {
    // Sending the dump to /dev/stdout puts it into the captured output, so the one string
    // comparison below covers the objects' fields too.
    const std::vector<std::string> args = {"--headless", "--scene", "Demo", "--frames", "150", "--seed", "42", "--replay",
                                           fixture("replays/demo_keys.json"), "--dump-scene", "/dev/stdout"};
    const RunResult a = runGame(args);
    const RunResult b = runGame(args);
    ASSERT_EQ(a.exitCode, 0) << a.err;
    // Two runs that printed nothing would also compare equal.
    EXPECT_FALSE(a.out.empty());
    EXPECT_EQ(a.out, b.out);
}

TEST(HeadlessRun, SceneDumpListsObjectsWithTheirFields) {
    TempDir dir;
    const RunResult r = runGame({"--headless", "--scene", "Demo", "--frames", "60", "--dump-scene", dir.file("dump.json")});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const auto j = readJson(dir.file("dump.json"));
    // Both start false so that a dump without the spoke or the spinner fails at the end, where the
    // checks inside the loop would simply be skipped.
    bool foundSpoke = false, foundSpinner = false;
    for (auto& o : j["objects"]) {
        if (o["path"] == "Wheel/Spoke") {
            foundSpoke = true;
            // 60 frames at 1/60 s and 45 degrees a second: the wheel turned 45 degrees.
            EXPECT_NEAR(o["position"][0].get<double>(), 2 * std::cos(45 * M_PI / 180), 1e-3);
            // The spoke's entry carries the wheel's turn: 45 degrees here, and 2 * cos 45 = 1.414
            // for the x above.
            EXPECT_NEAR(o["rotation"][2].get<double>(), 45, 1e-2);
        }
        for (auto& c : o["components"])
            if (c["type"] == "DemoSpinner") foundSpinner = c["Speed"] == 45.0;
    }
    EXPECT_TRUE(foundSpoke);
    EXPECT_TRUE(foundSpinner);
}

TEST(HeadlessRun, BadInputGivesAOneLineErrorNamingTheFileAndFault) {
    struct Case {
        std::vector<std::string> args;
        std::string expected;
    };
    const Case cases[] = {
        {{"--headless", "--assets", fixture("badscene")}, "Broken.json: /objects/0/components/0/Speed: expected a number"},
        {{"--headless", "--scene", "Nowhere"}, "scene 'Nowhere' is not in the build list"},
        {{"--headless", "--replay", fixture("badscene/scenes/Broken.json")}, "Broken.json: /: expected {\"events\""},
        {{"--headless", "--replay", fixture("replays/no_such_replay.json")}, "no_such_replay.json"},
        {{"--headless", "--frames", "many"}, "--frames needs a whole number"},
        {{"--headless", "--record", "/nonexistent-folder/rec.json"}, "/nonexistent-folder/rec.json: cannot write the recording"},
        {{"--bogus"}, "unknown option --bogus"},
    };
    for (const auto& c : cases) {
        const RunResult r = runGame(c.args);
        EXPECT_NE(r.exitCode, 0) << c.expected;
        // A substring is enough, since the path before the file name depends on where the tests
        // live.
        EXPECT_NE(r.err.find(c.expected), std::string::npos) << c.expected << "\n" << r.err;
        // Exactly one newline means one finished line: a second message or a missing line end
        // fails.
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        // A refused run must leave standard output empty, so a script reading it gets no half
        // result.
        EXPECT_TRUE(r.out.empty()) << r.out;
    }
}

TEST(HeadlessRun, HelpAndVersion) {
    // One option name and the program's name serve as markers, so the rest of either text can
    // change freely.
    EXPECT_NE(runGame({"--help"}).out.find("--record"), std::string::npos);
    EXPECT_NE(runGame({"--version"}).out.find("Stickyard "), std::string::npos);
}

}  // namespace

namespace {

// The demo's button changes its label and its slider drives the crate's spin: input from a
// replay reaches the UI, the UI's event lists reach behaviours, and the dump shows the result.
TEST(HeadlessRun, DemoButtonAndSliderWorkFromAReplay) {
    TempDir dir;
    const RunResult r = runGame({"--headless", "--scene", "Demo", "--frames", "60", "--replay",
                                 fixture("replays/render_demo_click.json"), "--dump-scene", dir.file("dump.json")});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const auto j = readJson(dir.file("dump.json"));
    std::string label;
    // -1 lies outside the accepted range and an empty label differs from the expected text, so a
    // missing object fails below.
    double speed = -1;
    for (auto& o : j["objects"])
        for (auto& c : o["components"]) {
            if (o["path"] == "Canvas/Label" && c["type"] == "Text") label = c["text"];
            if (o["path"] == "Wheel" && c["type"] == "DemoSpinner") speed = c["Speed"];
        }
    EXPECT_EQ(label, "Clicked!");
    // 60% of 360 is 216, so 150 to 260 leaves room around the press point yet excludes 45, the
    // speed Demo has when nothing touches the slider.
    EXPECT_GT(speed, 150) << "the slider was pressed at about 60% of 0..360";
    EXPECT_LT(speed, 260);
}

}  // namespace
