// A player with only a game pad, on the shipped scenes in the real program: from the menu into
// the sandbox's first map, past its welcome, into control of the figure, and walking it. The pad
// arrives as recorded pad events (what the live source makes of SDL's game controller).
#include <gtest/gtest.h>

#include "support/RunGame.h"

using namespace sy::test;
using nlohmann::json;

namespace {

json pad(int frame, const char* button, bool down) {
    return {{"frame", frame}, {"pad", button}, {"action", down ? "down" : "up"}};
}

// The figure's hips in the dump of a run that ends at frame 300.
float hipsX(TempDir& dir, bool walk) {
    json events = json::array();
    auto press = [&](int frame, const char* button) {
        events.push_back(pad(frame, button, true));
        events.push_back(pad(frame + 1, button, false));
    };
    press(30, "B");          // closes the promotion pop-up, as Escape does
    press(40, "DpadDown");   // shows the focus, on PLAY LEVELS
    press(50, "DpadDown");   // MAP 2, the button under its middle
    press(55, "DpadLeft");   // MAP 1
    press(60, "A");          // into the sandbox
    press(120, "A");         // LET'S GO: the welcome holds the focus while it is up
    press(130, "Y");         // control of the figure, where a finger would tap it
    if (walk) {
        events.push_back({{"frame", 140}, {"axis", "Horizontal"}, {"value", 1}});
        events.push_back({{"frame", 260}, {"axis", "Horizontal"}, {"value", nullptr}});
    }
    const json replay = {{"scene", "MainMenu"}, {"window", {1280, 720}}, {"frames", 300}, {"events", events}};
    const std::string name = walk ? "walk" : "stand";
    writeText(dir.file(name + ".json"), replay.dump());
    const RunResult r = runGame({"--headless", "--data-dir", dir.file(name), "--replay", dir.file(name + ".json"),
                                 "--dump-scene", dir.file(name + "-dump.json")});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    const json report = r.report();
    EXPECT_EQ(report["scene"], "Main") << "the pad took the menu to the sandbox";
    EXPECT_EQ(report["errors"], 0);
    const json dump = readJson(dir.file(name + "-dump.json"));
    const json* hips = findObject(dump, "Player/Hips");
    if (!hips) {
        ADD_FAILURE() << "no Player/Hips in the sandbox";
        return 0;
    }
    return (*hips)["position"][0].get<float>();
}

TEST(PadPlay, APadAloneGoesFromTheMenuIntoTheSandboxAndWalksTheFigure) {
    TempDir dir;
    const float standing = hipsX(dir, false);
    const float walked = hipsX(dir, true);
    EXPECT_GT(walked - standing, 1.0f) << "two seconds of the stick to the right walk the figure a metre or more";
}

}  // namespace
