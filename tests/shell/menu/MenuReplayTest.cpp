// The real program, started headless on its first scene, with a recorded tap on the third map
// button: the carrier keeps map 3 and the report lists the sandbox load that was asked for.
#include <gtest/gtest.h>

#include "support/RunGame.h"

using namespace sy::test;
using nlohmann::json;

namespace {

TEST(MenuReplay, TheThirdMapButtonLeavesMapThreeAndOpensTheSandbox) {
    TempDir dir;
    const RunResult r = runGame({"--headless", "--replay", fixture("replays/menu_map3.json"), "--frames", "10",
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

}  // namespace
