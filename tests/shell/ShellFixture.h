// A headless engine over a throw-away asset folder, with a fresh memory-only settings store, for
// the shell's scene tests. Tests write the scene and template files they need, then load them.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Assets.h"
#include "platform/core/BuildList.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/services/Settings.h"
#include "shell/ShellTypes.h"

namespace sy::test {

// An empty folder of its own for the running test, directly under the system's temporary folder
// (one level, so removing it leaves nothing behind).
inline std::filesystem::path freshTempDir(const std::string& tag) {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info ? info->test_suite_name() : "x") + "-" + (info ? info->name() : "y");
    for (char& c : name)
        if (c == '/') c = '_';
    auto dir = std::filesystem::temp_directory_path() / ("sy-shell-" + tag + "-" + std::to_string(::getpid()) + "-" + name);
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

struct ShellFixture : ::testing::Test {
    std::vector<std::filesystem::path> scratch;  // removed at tear-down, even after a failed assertion
    std::filesystem::path root = scratchDir("assets");
    Settings store;  // memory only
    Assets assets{root};
    BuildList builds;
    std::unique_ptr<Engine> engine;
    std::vector<std::string> errors;
    std::vector<std::string> infos;

    void SetUp() override {
        registerShellTypes();
        Settings::install(&store);
        log::setSink([this](LogLevel level, std::string_view line) {
            (level == LogLevel::Error ? errors : infos).emplace_back(line);
        });
        engine = std::make_unique<Engine>();
        engine->setAssets(&assets);
        engine->setBuildList(&builds);
    }
    void TearDown() override {
        engine.reset();
        log::setSink(nullptr);
        Settings::install(nullptr);
        for (auto& dir : scratch) std::filesystem::remove_all(dir);
    }

    // A fresh folder for this test, removed with everything in it when the test ends.
    std::filesystem::path scratchDir(const std::string& tag) { return scratch.emplace_back(freshTempDir(tag)); }

    void write(const std::string& relative, const std::string& text) {
        const auto file = root / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }
    void setBuildList(std::vector<std::string> scenes) { builds = BuildList(std::move(scenes)); }

    void frames(int n, float dt = 1.0f / 60) {
        for (int i = 0; i < n; ++i) engine->frame(dt);
    }
    // Runs frames until the game time has advanced by `seconds`.
    void run(double seconds, float dt = 1.0f / 60) {
        const double end = engine->clock().time + seconds;
        while (engine->clock().time < end - 1e-9) engine->frame(dt);
    }
    Scene& scene() { return engine->activeScene(); }
    bool logged(const std::string& line) const { return std::find(infos.begin(), infos.end(), line) != infos.end(); }
};

}  // namespace sy::test
