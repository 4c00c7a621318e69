// The sandbox's SETTINGS button opens the same settings screen over the running game: the real
// program on the shipped sandbox scene, with recorded taps, and a data folder that keeps what
// the screen stored for the next launch.
#include <gtest/gtest.h>

#include "support/RunGame.h"

using namespace sy::test;
using nlohmann::json;

namespace {

TEST(SandboxSettings, TheSettingsButtonOpensTheScreenAndItsChangesOutliveTheRun) {
    TempDir dir;
    // Closes the welcome tip, opens the settings, taps MUTE and GORE (pixels, origin bottom-left).
    writeText(dir.file("taps.json"), R"({"scene": "Main", "window": [1280, 720], "frames": 40, "events": [
        {"frame": 5, "pointer": "down", "x": 640, "y": 190}, {"frame": 6, "pointer": "up", "x": 640, "y": 190},
        {"frame": 10, "pointer": "down", "x": 72, "y": 602}, {"frame": 11, "pointer": "up", "x": 72, "y": 602},
        {"frame": 20, "pointer": "down", "x": 430, "y": 358}, {"frame": 21, "pointer": "up", "x": 430, "y": 358},
        {"frame": 25, "pointer": "down", "x": 430, "y": 276}, {"frame": 26, "pointer": "up", "x": 430, "y": 276}]})");
    const std::string data = dir.file("data");
    RunResult r = runGame({"--headless", "--data-dir", data, "--replay", dir.file("taps.json"), "--dump-scene", dir.file("dump.json")});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    json report = r.report();
    EXPECT_EQ(report["errors"], 0);
    EXPECT_EQ(report["settings"]["sy.audio.mute"]["value"], 1);
    EXPECT_EQ(report["settings"]["sy.video.gore"]["value"], 1) << "one tap: from on to reduced";
    const json dump = readJson(dir.file("dump.json"));
    const json* shown = findObject(dump, "Canvas/Settings");
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE((*shown)["activeInHierarchy"].get<bool>());

    // The next launch, on the same data folder, opens with them.
    r = runGame({"--headless", "--data-dir", data, "--scene", "MainMenu", "--frames", "2"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    report = r.report();
    EXPECT_EQ(report["settings"]["sy.audio.mute"]["value"], 1);
    EXPECT_EQ(report["settings"]["sy.video.gore"]["value"], 1);
}

}  // namespace
