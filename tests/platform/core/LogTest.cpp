/*
 * Checks how log lines are routed and counted: errors and diagnostics both print with an error
 * prefix, but only errors raise the count.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Log.h"

using namespace sy;

namespace {

struct LogTest : ::testing::Test {
    void SetUp() override {
        log::resetErrorCount();
        log::setQuiet(true);  // as a headless run
    }
    void TearDown() override {
        // The sink in the second test captures a local vector by reference, so it must not stay
        // installed once that test has ended.
        log::setSink(nullptr);
        log::setQuiet(false);
        log::resetErrorCount();
    }
};

TEST_F(LogTest, DiagnosticsShowAsErrorsButOnlyFaultsAreCounted) {
    testing::internal::CaptureStderr();
    log::info("Spawn Charactor = ", 2);
    log::diagnostic("Done");
    log::error("scene '", "Level9", "' is not in this build");
    log::diagnostic("Rewarded Video Done = ", 150);
    const std::string shown = testing::internal::GetCapturedStderr();
    // The info line is missing because the fixture turned quiet on.
    EXPECT_EQ(shown, "error: Done\nerror: scene 'Level9' is not in this build\nerror: Rewarded Video Done = 150\n");
    EXPECT_EQ(log::errorCount(), 1);
}

TEST_F(LogTest, SinksTellDiagnosticsFromFaults) {
    std::vector<std::pair<LogLevel, std::string>> lines;
    // A sink still receives info lines while quiet is on.
    log::setSink([&](LogLevel level, std::string_view line) { lines.emplace_back(level, line); });
    log::diagnostic("Done");
    log::error("broken");
    log::info("ChangeSkin = ", 1);
    const std::vector<std::pair<LogLevel, std::string>> expected = {
        {LogLevel::Diagnostic, "Done"}, {LogLevel::Error, "broken"}, {LogLevel::Info, "ChangeSkin = 1"}};
    EXPECT_EQ(lines, expected);
    EXPECT_EQ(log::errorCount(), 1);
}

}  // namespace
