// The sandbox's SETTINGS button opens the same settings screen over the running game: the real
// program on the shipped sandbox scene, with recorded taps, and a data folder that keeps what
// the screen stored for the next launch. LEFT-HANDED mirrors the controls at once.
#include <gtest/gtest.h>

#include "support/RunGame.h"

using namespace sy::test;
using nlohmann::json;

namespace {

TEST(SandboxSettings, TheSettingsButtonOpensTheScreenAndItsChangesOutliveTheRun) {
    TempDir dir;
    // Closes the welcome tip, opens the settings, taps MUTE, GORE, LEFT-HANDED and, last since it
    // moves everything, UI SCALE (pixels, origin bottom-left).
    writeText(dir.file("taps.json"), R"({"scene": "Main", "window": [1280, 720], "frames": 40, "events": [
        {"frame": 5, "pointer": "down", "x": 640, "y": 190}, {"frame": 6, "pointer": "up", "x": 640, "y": 190},
        {"frame": 10, "pointer": "down", "x": 72, "y": 602}, {"frame": 11, "pointer": "up", "x": 72, "y": 602},
        {"frame": 20, "pointer": "down", "x": 445, "y": 376}, {"frame": 21, "pointer": "up", "x": 445, "y": 376},
        {"frame": 25, "pointer": "down", "x": 445, "y": 304}, {"frame": 26, "pointer": "up", "x": 445, "y": 304},
        {"frame": 30, "pointer": "down", "x": 445, "y": 160}, {"frame": 31, "pointer": "up", "x": 445, "y": 160},
        {"frame": 34, "pointer": "down", "x": 835, "y": 304}, {"frame": 35, "pointer": "up", "x": 835, "y": 304}]})");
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
    EXPECT_EQ(report["settings"]["sy.ui.leftHanded"]["value"], 1);
    EXPECT_EQ(report["settings"]["sy.ui.scale"]["value"], 110);
    // Walking sat at the bottom left and the power button at the bottom right: now swapped.
    struct Mirrored {
        const char* path;
        float anchorX, offsetX;
    } controls[] = {{"Canvas/Walk", 1, -230}, {"Canvas/Car", 1, -200}, {"Canvas/Power", 0, 90}, {"Canvas/Barrel", 0, 360}};
    for (const Mirrored& m : controls) {
        SCOPED_TRACE(m.path);
        const json* rect = findBehaviour(dump, "UiRect", m.path);
        ASSERT_NE(rect, nullptr);
        EXPECT_EQ((*rect)["anchorMin"][0], m.anchorX);
        EXPECT_EQ((*rect)["anchorMax"][0], m.anchorX);
        EXPECT_EQ((*rect)["offset"][0], m.offsetX);
    }

    // The next launch, on the same data folder, opens with them.
    r = runGame({"--headless", "--data-dir", data, "--scene", "MainMenu", "--frames", "2"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    report = r.report();
    EXPECT_EQ(report["settings"]["sy.audio.mute"]["value"], 1);
    EXPECT_EQ(report["settings"]["sy.video.gore"]["value"], 1);
    EXPECT_EQ(report["settings"]["sy.ui.scale"]["value"], 110);
}

}  // namespace
