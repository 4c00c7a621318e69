// A session recorded in a real window plays back headless to the same state: the window's own
// frame times, rendering and sound never reach the game's state while recording.
#include <gtest/gtest.h>

#include "support/RunGame.h"
#include "support/XServer.h"

using namespace sy::test;

namespace {

TEST(WindowRecording, PlaysBackHeadlessToTheSameStateHash) {
    XServer server;
    if (!XServer::available()) {
        if (access("/usr/bin/Xvfb", X_OK) != 0) GTEST_SKIP() << "no display and no Xvfb (run tools/bootstrap)";
        FAIL() << "Xvfb is installed but did not start";
    }
    TempDir dir;
    const std::string recording = dir.file("window.json");
    // The replay stands in for a player's hands; the window adds whatever the X server sends.
    const RunResult window = runGame({"--scene", "PackagesDemo", "--frames", "120", "--data-dir", dir.file("data"),
                                      "--replay", fixture("replays/packages_balls.json"), "--record", recording},
                                     {"SDL_AUDIODRIVER=dummy"});
    ASSERT_EQ(window.exitCode, 0) << window.err;
    const nlohmann::json file = readJson(recording);
    EXPECT_EQ(file["frames"], 120);
    ASSERT_TRUE(file.contains("stateHash"));

    const RunResult played = runGame({"--headless", "--replay", recording});
    ASSERT_EQ(played.exitCode, 0) << played.err;
    const nlohmann::json report = played.report();
    EXPECT_EQ(report["frames"], 120);
    EXPECT_GT(report["bodies"].get<int>(), 13) << "the balls the replay dropped";
    EXPECT_EQ(report["stateHash"], file["stateHash"]);
}

}  // namespace
