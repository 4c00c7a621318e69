// The headless report: every stored setting must appear, whatever bytes it holds.
#include "app/Report.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "platform/core/Engine.h"
#include "platform/services/Settings.h"

namespace sy {
namespace {

// Checks that settings holding arbitrary bytes still give a report that parses as JSON. Two tests
// fill a Settings store and call runReport() directly; the last writes a database file and runs
// the game binary on it. Bytes that are not valid UTF-8 appear as \xNN text, while valid text,
// even with a zero byte inside, passes unchanged. In the value here C3 lacks its continuation byte
// and ED A0 80 encodes a surrogate, so those four bytes are escaped and "(" is kept.
TEST(Report, StoredTextThatIsNotUtf8IsShownEscaped) {
    Engine engine;
    Settings store;
    store.setInt("Coins", 1500);
    store.setString(std::string("Level\xff", 6), std::string("won\xc3\x28 \xed\xa0\x80", 9));
    store.setString("Name", "Zo\xc3\xab");
    store.setString("Nul", std::string("a\0b", 3));
    const auto report = nlohmann::json::parse(runReport(engine, store, 0));
    const auto& s = report["settings"];
    EXPECT_EQ(s["Coins"]["value"], 1500);
    ASSERT_TRUE(s.contains("Level\\xFF")) << s.dump();
    EXPECT_EQ(s["Level\\xFF"]["value"], "won\\xC3( \\xED\\xA0\\x80");
    EXPECT_EQ(s["Name"]["value"], "Zo\xc3\xab");
    EXPECT_EQ(s["Nul"]["value"], std::string("a\0b", 3));
}

TEST(Report, AnEscapedKeyThatReadsLikeAnotherKeepsBoth) {
    Engine engine;
    Settings store;
    store.setInt("a\\xFF", 1);
    store.setInt("a\xff", 2);
    const auto s = nlohmann::json::parse(runReport(engine, store, 0))["settings"];
    ASSERT_EQ(s.size(), 2u) << s.dump();
    EXPECT_EQ(s["a\\xFF"]["value"], 1);
    // Byte FF escapes to the same text as the first key, so the later entry gets " #2" instead of
    // overwriting it.
    EXPECT_EQ(s["a\\xFF #2"]["value"], 2);
}

// The player's case: a stored file holding such text must not stop the game at every start.
TEST(Report, AGameWithSuchASettingStartsAndReportsIt) {
    namespace fs = std::filesystem;
    // A writable array, because mkdtemp() fills in the X characters in place.
    char pattern[] = "/tmp/sy-report-XXXXXX";
    const fs::path data = mkdtemp(pattern);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((data / "settings.db").c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db,
                           "CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, value);"
                           "INSERT INTO settings VALUES ('Coins', 250);"
                           "INSERT INTO settings VALUES (CAST(X'FF' AS TEXT), CAST(X'C0AF' AS TEXT));",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    const std::string cmd = std::string(STICKYARD_BINARY) + " --headless --frames 2 --data-dir " + data.string() + " 2>/dev/null";
    FILE* p = ::popen(cmd.c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::string out;
    std::array<char, 4096> buf;
    // Output is read to its end before pclose(), since a child blocked on a full pipe would never
    // exit.
    for (size_t n; (n = std::fread(buf.data(), 1, buf.size(), p)) > 0;) out.append(buf.data(), n);
    const int status = ::pclose(p);
    fs::remove_all(data);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << out;
    const auto s = nlohmann::json::parse(out)["settings"];
    EXPECT_EQ(s["Coins"]["value"], 250);
    EXPECT_EQ(s["\\xFF"]["value"], "\\xC0\\xAF");
}

}  // namespace
}  // namespace sy
