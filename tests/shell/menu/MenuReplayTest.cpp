// The real program, started headless on its first scene, with recorded taps: closing the
// promotion pop-up and then the third map button leaves map 3 on the carrier and opens the
// sandbox; taps on the pop-up's blank panel press nothing under it.
#include <gtest/gtest.h>

#include "support/RunGame.h"

using namespace sy::test;
using nlohmann::json;

namespace {

TEST(MenuReplay, TheThirdMapButtonLeavesMapThreeAndOpensTheSandbox) {
    TempDir dir;
    const RunResult r = runGame({"--headless", "--replay", fixture("replays/menu_map3.json"), "--frames", "12",
                                 "--dump-scene", dir.file("dump.json")});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const json report = r.report();
    EXPECT_EQ(report["scene"], "Main");
    bool loadedMain = false;
    for (const auto& load : report["sceneLoads"]) loadedMain = loadedMain || (load["name"] == "Main" && load["outcome"] == "loaded");
    EXPECT_TRUE(loadedMain) << report["sceneLoads"].dump();

    json scene = readJson(dir.file("dump.json"));
    scene.erase("objects");  // the carrier that counts is the one that survives scene loads
    const json* carrier = findBehaviour(scene, "ItemChange");
    ASSERT_NE(carrier, nullptr) << "the carrier survives in the persistent set";
    EXPECT_EQ((*carrier)["MapNumber"], 3);
}

TEST(MenuReplay, TapsOnThePromotionPopUpReachNoButtonUnderIt) {
    TempDir dir;
    const RunResult r = runGame({"--headless", "--replay", fixture("replays/menu_popup_blank.json"), "--frames", "12",
                                 "--dump-scene", dir.file("dump.json")});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const json report = r.report();
    EXPECT_EQ(report["scene"], "MainMenu");
    EXPECT_EQ(report["sceneLoads"].size(), 1u) << "only the menu itself: " << report["sceneLoads"].dump();

    json scene = readJson(dir.file("dump.json"));
    bool levelsShown = false;
    for (const auto& o : scene["objects"])
        if (o.value("path", "") == "Canvas/LevelSelection") levelsShown = o.value("activeInHierarchy", false);
    EXPECT_FALSE(levelsShown) << "the PLAY LEVELS button under the pop-up was not pressed";
    scene.erase("objects");
    const json* carrier = findBehaviour(scene, "ItemChange");
    ASSERT_NE(carrier, nullptr);
    EXPECT_EQ((*carrier)["MapNumber"], 1) << "the carrier's own map: the MAP 2 button under the pop-up would write 2";
}

}  // namespace
