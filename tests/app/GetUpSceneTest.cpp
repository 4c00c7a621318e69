// A sandbox figure blown over by a blast gets up again once its balance comes back, on flat
// ground and on a 15 degree slope, checked as a player would see it: the real program runs the
// scene headless and its scene dump gives the parts' poses.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "support/RunGame.h"

using namespace sy::test;
namespace fs = std::filesystem;

namespace {

// The game's content with one scene of the test's own as the whole build list.
struct OneSceneAssets {
    TempDir dir;
    explicit OneSceneAssets(const nlohmann::json& scene) {
        const fs::path game(STICKYARD_SOURCE_ASSETS);
        for (const auto& entry : fs::directory_iterator(game))
            if (entry.path().filename() != "data" && entry.path().filename() != "scenes")
                fs::create_directory_symlink(entry.path(), dir.path() / entry.path().filename());
        fs::create_directories(dir.path() / "data");
        fs::create_directories(dir.path() / "scenes");
        for (const auto& entry : fs::directory_iterator(game / "data"))
            if (entry.path().filename() != "build.json") fs::create_symlink(entry.path(), dir.path() / "data" / entry.path().filename());
        std::ofstream(dir.path() / "data" / "build.json") << R"({"scenes": ["Yard"]})";
        std::ofstream(dir.path() / "scenes" / "Yard.json") << scene.dump(1);
    }
};

// Ground turned by `slope` degrees, a figure on it and a blast set off beside it after 1 s.
nlohmann::json yard(float slope) {
    return {{"objects",
             {{{"name", "Manger"},
               {"components",
                {{{"type", "Manger"},
                  {"Blood", {{"template", "effects/blood"}}},
                  {"Sparks", {{"template", "effects/sparks"}}},
                  {"BlastFX", {{"template", "effects/blast"}}}}}}},
              {{"name", "Ground"},
               {"position", {0, -0.5, 0}},
               {"rotation", {0, 0, slope}},
               {"components", {{{"type", "BoxCollider"}, {"size", {80, 1}}, {"friction", 0.8}}}}},
              {{"template", "ragdoll/stickman_free"}, {"name", "Figure"}, {"position", {0, 0.3, 0}}},
              {{"name", "Blaster"},
               {"position", {1.2, 1.0, 0}},
               {"components",
                {{{"type", "TimedSpawner"},
                  {"Template", {{"template", "effects/blast"}}},
                  {"Delay", 1},
                  {"Count", 1}}}}}}}};
}

struct Pose {
    std::map<std::string, float> angle;  // world z, degrees within (-180, 180]
    std::map<std::string, float> height;
};

Pose poseAfter(const OneSceneAssets& assets, int frames) {
    TempDir out;
    const RunResult r = runGame({"--headless", "--assets", assets.dir.path().string(), "--scene", "Yard", "--frames",
                                 std::to_string(frames), "--dump-scene", out.file("dump.json")});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.report()["errors"], 0) << r.err;
    Pose pose;
    const nlohmann::json dump = readJson(out.file("dump.json"));
    for (const auto& o : dump["objects"]) {
        const std::string path = o["path"];
        if (path.rfind("Figure/", 0) != 0) continue;
        const std::string part = path.substr(7);
        if (part.find('/') != std::string::npos) continue;  // the parts' own children
        float a = std::fmod(o["rotation"][2].get<float>(), 360.0f);
        if (a > 180) a -= 360;
        if (a <= -180) a += 360;
        pose.angle[part] = a;
        pose.height[part] = o["position"][1].get<float>();
    }
    return pose;
}

float between(float a, float b) {
    float d = std::fmod(a - b + 540.0f, 360.0f) - 180.0f;
    return std::fabs(d);
}

class GetUp : public ::testing::TestWithParam<float> {};

// The blast comes at 1 s and knocks the balance out for 3 s; 5 s after it returns the figure
// stands: hips and chest within 15 degrees of upright, head above the chest, and its stomach and
// head within 10 degrees of its chest (no kinked standing pose).
TEST_P(GetUp, AFigureBlownOverStandsAgainWithinFiveSecondsOfItsBalanceReturning) {
    const OneSceneAssets assets(yard(GetParam()));
    const Pose down = poseAfter(assets, 60 * 4);
    ASSERT_EQ(down.angle.size(), 12u);
    EXPECT_TRUE(between(down.angle.at("Hips"), 0) > 40 || between(down.angle.at("Chest"), 0) > 40 ||
                down.height.at("Head") < down.height.at("Chest"))
        << "the blast did not knock it over";
    const Pose up = poseAfter(assets, 60 * 10);
    EXPECT_LT(between(up.angle.at("Hips"), 0), 15);
    EXPECT_LT(between(up.angle.at("Chest"), 0), 15);
    EXPECT_GT(up.height.at("Head"), up.height.at("Chest"));
    EXPECT_LT(between(up.angle.at("Stomch"), up.angle.at("Chest")), 10);
    EXPECT_LT(between(up.angle.at("Head"), up.angle.at("Chest")), 10);
}

INSTANTIATE_TEST_SUITE_P(FlatAndSlope, GetUp, ::testing::Values(0.0f, 15.0f, -15.0f));

}  // namespace
