// Runs the real program headless, as a player or CI would, and reads its report.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <sys/wait.h>

namespace fs = std::filesystem;

namespace {

struct ProcessResult {
    int status = -1;
    std::string out;
    std::string err;
};

ProcessResult run(const std::string& args) {
    const fs::path errFile = fs::temp_directory_path() / ("sy-run-err-" + std::to_string(::getpid()));
    const std::string cmd = std::string(STICKYARD_BINARY) + " " + args + " 2>" + errFile.string();
    ProcessResult r;
    FILE* p = ::popen(cmd.c_str(), "r");
    if (!p) return r;
    std::array<char, 4096> buf;
    size_t n;
    while ((n = std::fread(buf.data(), 1, buf.size(), p)) > 0) r.out.append(buf.data(), n);
    const int st = ::pclose(p);
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    std::ifstream e(errFile);
    std::stringstream s;
    s << e.rdbuf();
    r.err = s.str();
    fs::remove(errFile);
    return r;
}

std::string fixture(const std::string& rel) { return std::string(STICKYARD_TEST_FIXTURES) + "/" + rel; }

TEST(HeadlessRun, ReportsSceneFramesTimeSettingsAndLoads) {
    const fs::path data = fs::temp_directory_path() / ("sy-headless-" + std::to_string(::getpid()));
    fs::remove_all(data);
    const ProcessResult r = run("--headless --scene Demo --frames 120 --dt 0.02 --seed 5 --data-dir " + data.string());
    ASSERT_EQ(r.status, 0) << r.err;
    const auto j = nlohmann::json::parse(r.out);
    EXPECT_EQ(j["scene"], "Demo");
    std::ifstream list(std::string(STICKYARD_SOURCE_ASSETS) + "/data/build.json");
    const auto scenes = nlohmann::json::parse(list)["scenes"];
    const auto demo = std::find(scenes.begin(), scenes.end(), "Demo");
    ASSERT_NE(demo, scenes.end());
    EXPECT_EQ(j["buildIndex"], demo - scenes.begin());  // its place in the build list
    EXPECT_EQ(j["frames"], 120);
    EXPECT_NEAR(j["gameTime"].get<double>(), 2.4, 1e-4);
    EXPECT_EQ(j["settings"]["demo.visits"]["type"], "int");
    EXPECT_EQ(j["settings"]["demo.visits"]["value"], 1);
    EXPECT_EQ(j["sceneLoads"][0]["outcome"], "loaded");
    EXPECT_EQ(j["errors"], 0);

    // The saved setting is there for the next run.
    const ProcessResult again = run("--headless --scene Demo --frames 120 --dt 0.02 --data-dir " + data.string());
    EXPECT_EQ(nlohmann::json::parse(again.out)["settings"]["demo.visits"]["value"], 2);
    fs::remove_all(data);
}

TEST(HeadlessRun, SameReplayAndSeedGiveByteIdenticalReports) {
    const std::string args = "--headless --scene Demo --frames 150 --seed 42 --replay " + fixture("replays/demo_keys.json") +
                             " --dump-scene /dev/stdout";
    const ProcessResult a = run(args);
    const ProcessResult b = run(args);
    ASSERT_EQ(a.status, 0) << a.err;
    EXPECT_FALSE(a.out.empty());
    EXPECT_EQ(a.out, b.out);
}

TEST(HeadlessRun, SceneDumpListsObjectsWithTheirFields) {
    const fs::path dump = fs::temp_directory_path() / ("sy-dump-" + std::to_string(::getpid()) + ".json");
    const ProcessResult r = run("--headless --scene Demo --frames 60 --dump-scene " + dump.string());
    ASSERT_EQ(r.status, 0) << r.err;
    std::ifstream in(dump);
    const auto j = nlohmann::json::parse(in);
    bool foundSpoke = false, foundSpinner = false;
    for (auto& o : j["objects"]) {
        if (o["path"] == "Wheel/Spoke") {
            foundSpoke = true;
            // 60 frames at 1/60 s and 45 degrees a second: the wheel turned 45 degrees.
            EXPECT_NEAR(o["position"][0].get<double>(), 2 * std::cos(45 * M_PI / 180), 1e-3);
            EXPECT_NEAR(o["rotation"][2].get<double>(), 45, 1e-2);
        }
        for (auto& c : o["components"])
            if (c["type"] == "DemoSpinner") foundSpinner = c["Speed"] == 45.0;
    }
    EXPECT_TRUE(foundSpoke);
    EXPECT_TRUE(foundSpinner);
    fs::remove(dump);
}

TEST(HeadlessRun, BadInputGivesAOneLineErrorNamingTheFileAndFault) {
    struct Case {
        std::string args;
        std::string expected;
    };
    const Case cases[] = {
        {"--headless --assets " + fixture("badscene"), "Broken.json: /objects/0/components/0/Speed: expected a number"},
        {"--headless --scene Nowhere", "scene 'Nowhere' is not in the build list"},
        {"--headless --replay " + fixture("badscene/scenes/Broken.json"), "Broken.json: /: expected {\"events\""},
        {"--headless --frames many", "--frames needs a whole number"},
        {"--bogus", "unknown option --bogus"},
    };
    for (const auto& c : cases) {
        const ProcessResult r = run(c.args);
        EXPECT_NE(r.status, 0) << c.args;
        EXPECT_NE(r.err.find(c.expected), std::string::npos) << c.args << "\n" << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        EXPECT_TRUE(r.out.empty()) << r.out;
    }
}

TEST(HeadlessRun, HelpAndVersion) {
    EXPECT_NE(run("--help").out.find("--headless"), std::string::npos);
    EXPECT_NE(run("--version").out.find("Stickyard "), std::string::npos);
}

}  // namespace

namespace {

// The demo's button changes its label and its slider drives the crate's spin: input from a
// replay reaches the UI, the UI's event lists reach behaviours, and the dump shows the result.
TEST(HeadlessRun, DemoButtonAndSliderWorkFromAReplay) {
    const fs::path dump = fs::temp_directory_path() / ("sy-ui-dump-" + std::to_string(::getpid()) + ".json");
    const ProcessResult r = run("--headless --scene Demo --frames 60 --replay " +
                                fixture("replays/render_demo_click.json") + " --dump-scene " + dump.string());
    ASSERT_EQ(r.status, 0) << r.err;
    std::ifstream in(dump);
    const auto j = nlohmann::json::parse(in);
    std::string label;
    double speed = -1;
    for (auto& o : j["objects"])
        for (auto& c : o["components"]) {
            if (o["path"] == "Canvas/Label" && c["type"] == "Text") label = c["text"];
            if (o["path"] == "Wheel" && c["type"] == "DemoSpinner") speed = c["Speed"];
        }
    EXPECT_EQ(label, "Clicked!");
    EXPECT_GT(speed, 150) << "the slider was pressed at about 60% of 0..360";
    EXPECT_LT(speed, 260);
    fs::remove(dump);
}

}  // namespace
