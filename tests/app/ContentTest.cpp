// Every piece of shipped content loads and runs clean: each scene of the build list for 300
// headless frames, each template on its own, and the build list keeps the order the levels'
// "next" button and the level table rely on. A broken reference or a setup error fails here
// instead of reaching a player.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <regex>

#include "app/Game.h"
#include "platform/core/Assets.h"
#include "platform/core/Log.h"
#include "support/RunGame.h"

using namespace sy;
namespace fs = std::filesystem;

namespace {

const fs::path kAssets = STICKYARD_SOURCE_ASSETS;

// Read when the test program starts; a malformed list gives no cases, and the order test below
// then fails on it.
std::vector<std::string> buildListScenes() {
    try {
        return test::readJson(kAssets / "data" / "build.json").at("scenes").get<std::vector<std::string>>();
    } catch (const std::exception&) {
        return {};
    }
}

std::string caseName(const ::testing::TestParamInfo<std::string>& info) {
    std::string name = info.param;
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
}

struct SceneRun : ::testing::TestWithParam<std::string> {};

TEST_P(SceneRun, RunsThreeHundredFramesHeadlessWithoutAnError) {
    const test::RunResult r = test::runGame({"--headless", "--scene", GetParam(), "--frames", "300"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const nlohmann::json report = r.report();
    EXPECT_EQ(report["errors"], 0) << "error lines:\n" << r.err;
    for (const auto& load : report["sceneLoads"])
        EXPECT_NE(load["outcome"], "failed") << load.dump() << "\n" << r.err;
}

INSTANTIATE_TEST_SUITE_P(BuildList, SceneRun, ::testing::ValuesIn(buildListScenes()), caseName);

TEST(Content, EveryTemplateLoads) {
    Options options;
    options.headless = true;
    Game game(options);
    std::string error;
    ASSERT_TRUE(game.start(error)) << error;
    const fs::path root = kAssets / "templates";
    int loaded = 0;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
        const std::string id = fs::relative(entry.path(), root).replace_extension().generic_string();
        const int errorsBefore = log::errorCount();
        std::string why;
        EXPECT_NE(game.assets().templateRoot(id, why), nullptr) << why;
        EXPECT_EQ(log::errorCount(), errorsBefore) << "template " << id << " logged an error while loading";
        ++loaded;
    }
    EXPECT_GT(loaded, 0) << "no templates under " << root;
}

// MainMenu at 0; Level1 ... LevelN at 1 ... N with no gap; then the play modes in this order,
// each only if the game has it; then everything else (the demo scenes). Every listed scene has
// its file.
TEST(Content, BuildListKeepsTheOrderLevelsAndModesRelyOn) {
    const nlohmann::json list = test::readJson(kAssets / "data" / "build.json");
    ASSERT_TRUE(list.contains("scenes") && list["scenes"].is_array()) << "assets/data/build.json: expected {\"scenes\": [names]}";
    const auto scenes = list["scenes"].get<std::vector<std::string>>();
    EXPECT_EQ(scenes, buildListScenes()) << "the test cases are stale: rebuild the tests";
    ASSERT_FALSE(scenes.empty());
    EXPECT_EQ(scenes[0], "MainMenu");
    for (const std::string& name : scenes)
        EXPECT_TRUE(fs::is_regular_file(kAssets / "scenes" / (name + ".json"))) << name << " is listed but has no scene file";

    const std::regex level("Level([1-9][0-9]*)");
    size_t i = 1;
    for (std::smatch m; i < scenes.size() && std::regex_match(scenes[i], m, level); ++i)
        EXPECT_EQ(std::stoul(m[1].str()), i) << scenes[i] << " sits at build index " << i;
    const std::vector<std::string> modes = {"Main", "FlyMod", "Crush Mod", "InfiniteMode"};
    size_t nextMode = 0;
    for (; i < scenes.size(); ++i) {
        EXPECT_FALSE(std::regex_match(scenes[i], level)) << scenes[i] << " at " << i << " is apart from the levels";
        const auto mode = std::find(modes.begin(), modes.end(), scenes[i]);
        if (mode == modes.end()) break;
        EXPECT_GE(size_t(mode - modes.begin()), nextMode) << scenes[i] << " is out of the mode order";
        nextMode = size_t(mode - modes.begin()) + 1;
    }
    for (; i < scenes.size(); ++i) {
        EXPECT_FALSE(std::regex_match(scenes[i], level)) << scenes[i] << " at " << i << " is apart from the levels";
        EXPECT_EQ(std::find(modes.begin(), modes.end(), scenes[i]), modes.end())
            << scenes[i] << " at " << i << " comes after a demo scene; the modes go before them";
    }
}

// Levels designed ahead of a gap in the numbering keep their solutions beside the level tools
// until the gap is filled; the generator moves them to the replay table when the level joins.
// One left behind would be a level in the game whose solution nobody plays.
TEST(Content, NoWaitingSolutionBelongsToALevelAlreadyInTheBuildList) {
    const fs::path waiting = test::testsDir().parent_path() / "tools" / "levels" / "solutions";
    if (!fs::is_directory(waiting)) return;
    const auto scenes = buildListScenes();
    for (const auto& entry : fs::directory_iterator(waiting)) {
        const std::string scene = entry.path().filename().string().substr(0, entry.path().filename().string().find('.'));
        EXPECT_EQ(std::find(scenes.begin(), scenes.end(), scene), scenes.end())
            << entry.path() << " waits although " << scene
            << " is in the build list: run tools/levels/make_mechanism_levels.py to move it to tests/replays";
    }
}

}  // namespace
