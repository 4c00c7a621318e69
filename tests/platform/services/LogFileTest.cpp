#include "platform/services/LogFile.h"

#include <gtest/gtest.h>

#include <string>

#include "TestSupport.h"

namespace sy {
namespace {

using test::readFile;
using test::TempDir;

// Five runs leave the last four logs, newest as stickyard.log; each holds its own run's lines,
// info lines too while the terminal is quiet, and the sink (stderr's stand-in) still gets them.
TEST(LogFile, KeepsTheLastFourRunsNewestFirst) {
    TempDir dir;
    std::vector<std::string> sunk;
    log::setSink([&](LogLevel, std::string_view line) { sunk.emplace_back(line); });
    log::setQuiet(true);
    for (int run = 1; run <= 5; ++run) {
        LogFile file;
        ASSERT_TRUE(file.open(dir.path()));
        log::info("run ", run);
        log::error("fault in run ", run);
    }
    log::info("after the file closed");
    log::setQuiet(false);
    log::setSink(nullptr);
    log::resetErrorCount();

    for (int age = 0; age <= LogFile::kKeptRuns; ++age) {
        SCOPED_TRACE(age);
        const std::string text = readFile(LogFile::fileFor(dir.path(), age));
        const int run = 5 - age;
        EXPECT_NE(text.find("Stickyard log, started "), std::string::npos);
        EXPECT_NE(text.find("\nrun " + std::to_string(run) + "\nerror: fault in run " + std::to_string(run) + "\n"),
                  std::string::npos) << text;
        EXPECT_EQ(text.find("run " + std::to_string(run - 1) + "\n"), std::string::npos) << text;
        EXPECT_EQ(text.find("after the file closed"), std::string::npos);
    }
    EXPECT_FALSE(std::filesystem::exists(dir / "stickyard.4.log"));
    EXPECT_EQ(sunk.size(), 11u);
}

TEST(LogFile, AFolderThatCannotTakeTheFileIsReportedAndLeavesNoCopy) {
    TempDir dir;
    test::LogCatcher catcher;
    LogFile file;
    EXPECT_FALSE(file.open(dir / "missing"));
    EXPECT_FALSE(file.isOpen());
    EXPECT_NE(catcher.joined().find("cannot write the log file"), std::string::npos);
    log::resetErrorCount();
}

}  // namespace
}  // namespace sy
