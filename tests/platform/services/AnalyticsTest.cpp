/*
 * Logs events through a real Analytics into a temporary folder and reads analytics.jsonl back from
 * disk. The tests depend on setDataFolder coming before logEvent: without a folder the event
 * leaves no file and an empty path. readEvents hands each line to a JSON parser, so the parser
 * decides whether the writer escaped names correctly.
 */
#include "platform/services/Analytics.h"

#include <gtest/gtest.h>

#include <ctime>
#include <nlohmann/json.hpp>
#include <sstream>

#include "TestSupport.h"

namespace sy {
namespace {

using test::TempDir;

std::vector<nlohmann::json> readEvents(const std::filesystem::path& file) {
    std::vector<nlohmann::json> events;
    std::istringstream in(test::readFile(file));
    // parse throws on a line that is not JSON, so a raw newline left inside an event name would
    // split its record in two and fail here.
    for (std::string line; std::getline(in, line);) events.push_back(nlohmann::json::parse(line));
    return events;
}

TEST(Analytics, WithoutADataFolderNothingIsWritten) {
    TempDir dir;
    Analytics a;
    a.logEvent("Level1");
    EXPECT_TRUE(a.file().empty());
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

TEST(Analytics, EachEventIsOneJsonLineWithNameAndTime) {
    TempDir dir;
    Analytics a;
    a.setDataFolder(dir.path());
    const std::string awkward = "Level \"7\"\\\n\t\x01 \xc3\xa9";
    // time() counts whole seconds, so before and after bracket the stamps and may well be equal to
    // them.
    long long before = std::time(nullptr);
    a.logEvent("Level1");
    a.logEvent(awkward);
    long long after = std::time(nullptr);

    EXPECT_EQ(a.file(), dir / "analytics.jsonl");
    std::string text = test::readFile(a.file());
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 2);
    EXPECT_TRUE(text.starts_with("{\"event\":\"Level1\",\"time\":")) << text;
    auto events = readEvents(a.file());
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[1]["event"], awkward);
    for (const auto& e : events) {
        EXPECT_EQ(e.size(), 2u);
        EXPECT_GE(e["time"].get<long long>(), before);
        EXPECT_LE(e["time"].get<long long>(), after);
    }
}

TEST(Analytics, InvalidUtf8IsReplacedNotDropped) {
    TempDir dir;
    Analytics a;
    a.setDataFolder(dir.path());
    a.logEvent("Level\xff");
    auto events = readEvents(a.file());
    ASSERT_EQ(events.size(), 1u);
    // The byte FF can never occur in UTF-8. It comes back as EF BF BD, the encoding of U+FFFD,
    // with the text before it intact.
    EXPECT_EQ(events[0]["event"], "Level\xef\xbf\xbd");
}

TEST(Analytics, AnUnwritableFolderIsReported) {
    TempDir dir;
    test::LogCatcher log;
    Analytics a;
    a.setDataFolder(dir / "missing");
    a.logEvent("Level1");
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_NE(log.errors[0].find("analytics.jsonl"), std::string::npos) << log.errors[0];
}

}  // namespace
}  // namespace sy
