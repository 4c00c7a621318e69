// Every puzzle level ships with a solution: tests/replays/LevelN.json played headless must win
// it (win panel shown, the level key stored as 1, 150 coins paid), as its LevelN.expect.json
// says. A change to a level or to shared physics that breaks a solution fails here.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

#include "support/RunGame.h"

using namespace sy::test;

namespace {

std::vector<std::string> levelReplays() {
    std::vector<std::string> out;
    const std::regex name("Level[0-9]+\\.json");
    for (const auto& e : std::filesystem::directory_iterator(testsDir() / "replays"))
        if (std::regex_match(e.path().filename().string(), name)) out.push_back(e.path().stem().string());
    std::sort(out.begin(), out.end());
    return out;
}

TEST(LevelReplays, EverySolutionWinsItsLevel) {
    const auto levels = levelReplays();
    ASSERT_FALSE(levels.empty());
    for (const std::string& level : levels) {
        SCOPED_TRACE(level);
        TempDir dir;
        const auto replay = testsDir() / "replays" / (level + ".json");
        const auto expect = readJson(testsDir() / "replays" / (level + ".expect.json"));
        const RunResult r = runGame({"--headless", "--replay", replay.string(), "--dump-scene", dir.file("dump.json")});
        ASSERT_EQ(r.exitCode, 0) << r.err;
        const auto report = r.report();
        EXPECT_EQ(report["scene"], expect["scene"]);
        EXPECT_EQ(report["errors"], 0) << r.err;
        for (const auto& [key, value] : expect["settings"].items())
            EXPECT_EQ(report["settings"][key]["value"], value) << key;
        const auto dump = readJson(dir.file("dump.json"));
        const auto* won = findObject(dump, "HUD(Clone)/Won");
        ASSERT_NE(won, nullptr);
        EXPECT_EQ((*won)["active"], expect["winPanel"]);
    }
}

}  // namespace
