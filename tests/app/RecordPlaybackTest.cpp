// --record and --replay together: a run recorded in one process and played in another ends in
// the same state, because the recording stores how the run began as well as its input.
#include <gtest/gtest.h>

#include <algorithm>

#include "support/RunGame.h"

using namespace sy::test;

namespace {

TEST(RecordPlayback, ARecordedRunPlaysBackToTheSameStateHash) {
    TempDir dir;
    const std::string data = dir.file("data"), recording = dir.file("balls.json");
    // A stored setting from an earlier session, which the recording must carry.
    ASSERT_EQ(runGame({"--headless", "--scene", "Demo", "--frames", "120", "--data-dir", data}).exitCode, 0);

    const RunResult recorded = runGame({"--headless", "--scene", "PackagesDemo", "--frames", "90", "--seed", "7",
                                        "--dt", "0.02", "--window", "1024x600", "--data-dir", data, "--replay",
                                        fixture("replays/packages_balls.json"), "--record", recording});
    ASSERT_EQ(recorded.exitCode, 0) << recorded.err;
    const nlohmann::json first = recorded.report();
    EXPECT_GT(first["bodies"].get<int>(), 13) << "the dropped balls are bodies too";

    const nlohmann::json file = readJson(recording);
    EXPECT_EQ(file["scene"], "PackagesDemo");
    EXPECT_EQ(file["window"], nlohmann::json::array({1024, 600}));
    EXPECT_EQ(file["seed"], 7);
    EXPECT_EQ(file["frames"], 90);
    EXPECT_EQ(file["settings"]["demo.visits"]["value"], 1) << "the store as the recorded run began";
    EXPECT_EQ(file["stateHash"], first["stateHash"]);
    // The screen change the fed replay made is stored at the frame it came in.
    const auto& events = file["events"];
    EXPECT_NE(std::find(events.begin(), events.end(), nlohmann::json{{"frame", 36}, {"screen", {800, 600}}}), events.end())
        << file.dump();

    // Played with nothing but the recording: same scene, length, time, settings and state.
    const RunResult played = runGame({"--headless", "--replay", recording});
    ASSERT_EQ(played.exitCode, 0) << played.err;
    const nlohmann::json again = played.report();
    EXPECT_EQ(again["scene"], "PackagesDemo");
    EXPECT_EQ(again["frames"], 90);
    EXPECT_EQ(again["gameTime"], first["gameTime"]);
    EXPECT_EQ(again["settings"], first["settings"]);
    EXPECT_EQ(again["stateHash"], first["stateHash"]);

    // A flag given on the command line wins over the recording, and the hash sees the change.
    const nlohmann::json faster = runGame({"--headless", "--replay", recording, "--dt", "0.01"}).report();
    EXPECT_EQ(faster["frames"], 90);
    EXPECT_NE(faster["gameTime"], first["gameTime"]);
    EXPECT_NE(faster["stateHash"], first["stateHash"]);
}

}  // namespace
