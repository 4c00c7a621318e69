// Plays every replay in tests/replays and checks what its expectations file beside it asks for,
// so a level's solution is proved by adding two files: Level3.json (a recording, see README) and
// Level3.expect.json:
//
//   {"args": ["--seed", "3"],           extra options for the run (optional)
//    "scene": "Level3",                 active scene at exit (optional)
//    "buildIndex": 3,                   its build index (optional)
//    "frames": 600,                     frames run (optional)
//    "settings": {"Coins": 30},         stored values that must hold at exit
//    "loads": ["Level4", {"name": "MainMenu", "outcome": "loaded"}],
//                                       scene loads that must have been asked for, in this order
//                                       (others may come between)
//    "shown": ["Canvas/WinPanel"],      objects that must be active in the hierarchy at exit
//    "hidden": ["Canvas/LosePanel"],    objects that must exist and be inactive at exit
//    "fields": [{"type": "GameManager", "path": "GameManager", "field": "gamewin", "value": true}],
//                                       behaviour fields at exit (path optional: the first
//                                       behaviour of the type, active scene first)
//    "stateHash": "…",                  the bodies' hash at exit (optional; changes with physics)
//    "errors": 0}                       error lines allowed (default 0)
//
// Objects and fields are read from the scene dump, the rest from the report.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

#include "support/RunGame.h"

using namespace sy::test;
using nlohmann::json;
namespace fs = std::filesystem;

namespace {

fs::path replaysDir() { return testsDir() / "replays"; }

bool isExpectations(const fs::path& p) { return p.filename().string().ends_with(".expect.json"); }

std::vector<std::string> replayNames() {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(replaysDir(), ec))
        if (e.is_regular_file() && e.path().extension() == ".json" && !isExpectations(e.path()))
            names.push_back(e.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

std::string caseName(const ::testing::TestParamInfo<std::string>& info) {
    std::string name = info.param;
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
}

// Checks one expectations file against a run's report and dump; every failure names the key.
void check(const json& expect, const json& report, const json& dump, const std::string& err) {
    for (const char* key : {"scene", "buildIndex", "frames", "stateHash"})
        if (expect.contains(key)) {
            EXPECT_EQ(report[key], expect[key]) << key;
        }
    EXPECT_EQ(report["errors"], expect.value("errors", 0)) << "error lines:\n" << err;

    const json settings = expect.value("settings", json::object());
    for (const auto& [key, value] : settings.items()) {
        ASSERT_TRUE(report["settings"].contains(key)) << "setting " << key << " is not stored";
        const json& stored = report["settings"][key];
        if (value.is_object()) EXPECT_EQ(stored, value) << "setting " << key;
        else EXPECT_EQ(stored["value"], value) << "setting " << key;
    }

    const json& loads = report["sceneLoads"];
    size_t at = 0;
    const json wanted = expect.value("loads", json::array());
    for (const json& want : wanted) {
        const std::string name = want.is_string() ? want.get<std::string>() : want.value("name", "");
        bool found = false;
        for (; at < loads.size() && !found; ++at)
            found = loads[at]["name"] == name && (!want.is_object() || !want.contains("outcome") || loads[at]["outcome"] == want["outcome"]);
        EXPECT_TRUE(found) << "no load of " << want.dump() << " in order among " << loads.dump();
    }

    for (const auto& [key, active] : {std::pair{"shown", true}, std::pair{"hidden", false}})
        for (const json& path : expect.value(key, json::array())) {
            const json* o = findObject(dump, path.get<std::string>());
            if (!o) {
                ADD_FAILURE() << key << ": no object " << path;
                continue;
            }
            EXPECT_EQ((*o)["activeInHierarchy"], active) << key << ": " << path;
        }

    const json fields = expect.value("fields", json::array());
    for (const json& f : fields) {
        const json* b = findBehaviour(dump, f.value("type", ""), f.value("path", ""));
        if (!b) {
            ADD_FAILURE() << "fields: no " << f.dump();
            continue;
        }
        const std::string field = f.value("field", "");
        EXPECT_TRUE(b->contains(field)) << "fields: " << f.value("type", "") << " has no field " << field;
        if (b->contains(field)) {
            EXPECT_EQ((*b)[field], f["value"]) << "fields: " << f.dump();
        }
    }
}

struct ReplayTable : ::testing::TestWithParam<std::string> {};

TEST_P(ReplayTable, PlaysToItsExpectations) {
    const fs::path replay = replaysDir() / (GetParam() + ".json");
    const fs::path expectFile = replaysDir() / (GetParam() + ".expect.json");
    ASSERT_TRUE(fs::is_regular_file(expectFile)) << "every replay has an expectations file beside it: " << expectFile;
    const json expect = readJson(expectFile);
    ASSERT_TRUE(expect.is_object()) << expectFile;

    TempDir dir;
    std::vector<std::string> args = {"--headless", "--replay", replay.string(), "--dump-scene", dir.file("dump.json")};
    const json extra = expect.value("args", json::array());
    for (const json& a : extra) args.push_back(a.get<std::string>());
    const RunResult r = runGame(args);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    check(expect, r.report(), readJson(dir.file("dump.json")), r.err);
}

INSTANTIATE_TEST_SUITE_P(Replays, ReplayTable, ::testing::ValuesIn(replayNames()), caseName);

// Without a replay the table would prove nothing; and an expectations file without its replay
// is a solution someone forgot to add.
TEST(ReplayTableFiles, EveryExpectationsFileHasItsReplay) {
    EXPECT_FALSE(replayNames().empty()) << "no replays in " << replaysDir();
    for (const auto& e : fs::directory_iterator(replaysDir()))
        if (isExpectations(e.path())) {
            const std::string stem = e.path().filename().string();
            const fs::path replay = replaysDir() / (stem.substr(0, stem.size() - std::string(".expect.json").size()) + ".json");
            EXPECT_TRUE(fs::is_regular_file(replay)) << e.path() << " has no replay " << replay;
        }
}

}  // namespace
