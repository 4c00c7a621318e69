// The real program, started headless on its first scene, with a recorded tap on the third map
// button: the carrier keeps map 3 and the report lists the sandbox load that was asked for.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

std::string runProgram(const std::string& args, int& status) {
    const std::string cmd = std::string(STICKYARD_BINARY) + " " + args + " 2>/dev/null";
    std::string out;
    FILE* p = ::popen(cmd.c_str(), "r");
    if (!p) return out;
    std::array<char, 4096> buf;
    size_t n;
    while ((n = std::fread(buf.data(), 1, buf.size(), p)) > 0) out.append(buf.data(), n);
    const int st = ::pclose(p);
    status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return out;
}

const json* findBehaviour(const json& objects, const std::string& type) {
    for (const auto& o : objects) {
        if (o.contains("components"))
            for (const auto& b : o["components"])
                if (b.value("type", "") == type) return &b;
        if (o.contains("children"))
            if (const json* found = findBehaviour(o["children"], type)) return found;
    }
    return nullptr;
}

TEST(MenuReplay, TheThirdMapButtonLeavesMapThreeAndOpensTheSandbox) {
    const fs::path dump = fs::temp_directory_path() / ("sy-menu-dump-" + std::to_string(::getpid()) + ".json");
    int status = -1;
    const std::string out = runProgram("--headless --replay " + std::string(STICKYARD_TEST_FIXTURES) +
                                           "/replays/menu_map3.json --frames 10 --dump-scene " + dump.string(),
                                       status);
    ASSERT_EQ(status, 0) << out;
    const json report = json::parse(out);
    EXPECT_EQ(report["scene"], "Main");
    bool loadedMain = false;
    for (const auto& load : report["sceneLoads"]) loadedMain = loadedMain || (load["name"] == "Main" && load["outcome"] == "loaded");
    EXPECT_TRUE(loadedMain) << report["sceneLoads"].dump();

    std::ifstream in(dump);
    const json scene = json::parse(in);
    fs::remove(dump);
    const json* carrier = findBehaviour(scene["persistent"], "ItemChange");
    ASSERT_NE(carrier, nullptr) << "the carrier survives in the persistent set";
    EXPECT_EQ((*carrier)["MapNumber"], 3);
}

}  // namespace
