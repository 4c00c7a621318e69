// tools/run-scene, as a designer runs it: one scene with a replay leaves its report, dump,
// screenshot and log in one folder; a run with error lines says so by its exit code.
#include <gtest/gtest.h>

#include "support/RunGame.h"

using namespace sy::test;
namespace fs = std::filesystem;

namespace {

// Runs the run-scene tool as a child process and judges it by its exit code, its error output and
// the files it leaves. The environment entry below makes the tool use the binary of this build.
const std::string kTool = (testsDir().parent_path() / "tools" / "run-scene").string();
const std::vector<std::string> kUseThisBuild = {std::string("STICKYARD_BIN=") + STICKYARD_BINARY};

TEST(RunSceneTool, LeavesReportDumpScreenshotAndLogInTheFolder) {
    TempDir dir;
    const std::string out = dir.file("run");
    // The empty first argument names no scene, so the one stored in the recording is used, as the
    // report's "scene" confirms.
    const RunResult r = runProgram(kTool, {"", (testsDir() / "replays" / "MenuLevelSelection.json").string(), "--out", out},
                                   kUseThisBuild);
    ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
    const nlohmann::json report = readJson(out + "/report.json");
    EXPECT_EQ(report["scene"], "MainMenu") << "the recording's own scene";
    EXPECT_EQ(report["frames"], 60);
    const nlohmann::json dump = readJson(out + "/dump.json");
    const nlohmann::json* panel = findObject(dump, "Canvas/LevelSelection");
    // Fatal on null, because the next check dereferences the panel.
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ((*panel)["activeInHierarchy"], true) << "the replay's tap opened the level selection";
    EXPECT_GT(fs::file_size(out + "/screenshot.png"), 1000u);
    EXPECT_TRUE(fs::exists(out + "/log.txt"));
}

TEST(RunSceneTool, RefusesWhatItCannotRun) {
    TempDir dir;
    // Code 2 answers missing or empty arguments and a replay file that does not exist; an unknown
    // scene name gives 1. Each refusal must also print something to the error output.
    const std::pair<std::vector<std::string>, int> cases[] = {
        {{}, 2},
        {{"", ""}, 2},
        {{"Demo", dir.file("missing.json")}, 2},
        {{"NoSuchScene", "--out", dir.file("x")}, 1},
    };
    for (const auto& [args, code] : cases) {
        const RunResult r = runProgram(kTool, args, kUseThisBuild);
        EXPECT_EQ(r.exitCode, code) << (args.empty() ? "(no arguments)" : args[0]) << "\n" << r.err;
        EXPECT_FALSE(r.err.empty());
    }
}

}  // namespace
