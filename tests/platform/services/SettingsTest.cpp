/*
 * Tests the key and value store that keeps its data in an SQLite file. Writes wait in memory until
 * save, close or the destructor commits them together, so many tests open a second Settings on the
 * same path to see what really reached the disk. A file whose content or table cannot be used is
 * moved aside and replaced, while one that is locked or blocked is left untouched and the store
 * runs in memory, which shows as an empty file(). The crash tests fork a child and kill it to
 * check that a save is all or nothing.
 */
#include "platform/services/Settings.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <set>

#include "TestSupport.h"

namespace sy {
namespace {

using test::LogCatcher;
using test::TempDir;

// Lists the files set aside by a store in this folder. The -wal and -shm companions are skipped so
// that one fault counts as one copy. The order is whatever the directory gives, so callers must
// not rely on it.
std::vector<std::filesystem::path> corruptCopies(const TempDir& dir) {
    std::vector<std::filesystem::path> found;
    for (const auto& e : std::filesystem::directory_iterator(dir.path()))
        if (e.path().filename().string().starts_with("settings.db.corrupt-") &&
            !e.path().string().ends_with("-wal") && !e.path().string().ends_with("-shm"))
            found.push_back(e.path());
    return found;
}

// Kills and reaps a forked child when the test leaves early, so no child outlives the test.
struct ChildGuard {
    // Becomes -1 once the child is reaped. The destructor then does nothing, which matters because
    // the system may give the old number to another process.
    pid_t pid;
    ~ChildGuard() {
        if (pid > 0) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
    }
    // Returns the wait status so that the caller can see how the child ended. waitpid blocks until
    // the child is gone, and its file locks are gone with it before the parent opens the database.
    int killAndReap() {
        int status = 0;
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
        pid = -1;
        return status;
    }
};

TEST(Settings, AbsentKeysReadAsTheCallersDefault) {
    TempDir dir;
    Settings s(dir / "settings.db");
    EXPECT_EQ(s.getInt("Coins"), 0);
    EXPECT_EQ(s.getFloat("bestScore"), 0.0f);
    EXPECT_EQ(s.getString("LevelLoad"), "");
    EXPECT_EQ(s.getInt("Skin", 7), 7);
    EXPECT_EQ(s.getFloat("lastScore", 2.5f), 2.5f);
    EXPECT_EQ(s.getString("GameUrl", "none"), "none");
    EXPECT_FALSE(s.hasKey("Coins"));
    // Reading with a default must not store that default.
    EXPECT_TRUE(s.entries().empty());
}

TEST(Settings, AWriteReplacesValueAndTypeAndOtherTypesReadAsDefault) {
    TempDir dir;
    {
        Settings s(dir / "settings.db");
        s.setInt("k", 5);
        EXPECT_EQ(s.getInt("k"), 5);
        // A number is not converted between types: an int read as a float gives the caller's
        // default, not 5.0.
        EXPECT_EQ(s.getFloat("k", -1.0f), -1.0f);
        EXPECT_EQ(s.getString("k", "d"), "d");
        s.setFloat("k", 2.5f);
        EXPECT_EQ(s.getInt("k", 7), 7);
        EXPECT_EQ(s.getFloat("k"), 2.5f);
        // Saving here puts a float row on disk, so the string written next has to replace a row of
        // another type when the store closes.
        s.save();
        s.setString("k", "text");
        EXPECT_EQ(s.getFloat("k", -1.0f), -1.0f);
        EXPECT_EQ(s.getString("k"), "text");
        EXPECT_TRUE(s.hasKey("k"));
    }
    Settings reopened(dir / "settings.db");
    ASSERT_EQ(reopened.entries().size(), 1u);
    EXPECT_EQ(reopened.entries()[0].type(), SettingType::String);
    EXPECT_EQ(reopened.getString("k"), "text");
}

TEST(Settings, SavedValuesComeBackExactlyInANewStore) {
    TempDir dir;
    // The length of 46 keeps the zero byte and what follows it. The quotes and SQL words would
    // break a statement pasted together from text, so the string serves as both key and value.
    const std::string odd("nul\0inside \xc3\xa9 'quote\"; DROP TABLE settings; --", 46);
    // One third has no exact binary or short decimal form, so the equality below fails if the
    // value is rounded on its way to disk.
    const float third = 1.0f / 3.0f;
    {
        Settings s(dir / "settings.db");
        s.setInt("Coins", INT_MAX);
        s.setInt("Fail", INT_MIN);
        s.setFloat("bestScore", third);
        s.setFloat("lastScore", -INFINITY);
        s.setString("LevelLoad", "InfiniteMode");
        s.setString(odd, odd);
        s.setString("", "empty key");
        EXPECT_EQ(s.pendingCount(), 7u);
        EXPECT_TRUE(s.save());
        EXPECT_EQ(s.pendingCount(), 0u);
    }
    Settings s(dir / "settings.db");
    EXPECT_EQ(s.getInt("Coins"), INT_MAX);
    EXPECT_EQ(s.getInt("Fail"), INT_MIN);
    EXPECT_EQ(s.getFloat("bestScore"), third);
    EXPECT_EQ(s.getFloat("lastScore"), -INFINITY);
    EXPECT_EQ(s.getString("LevelLoad"), "InfiniteMode");
    EXPECT_EQ(s.getString(odd), odd);
    EXPECT_EQ(s.getString(""), "empty key");

    auto list = s.entries();
    ASSERT_EQ(list.size(), 7u);
    std::vector<std::string> keys;
    for (const auto& e : list) keys.push_back(e.key);
    // Order goes by byte value, so capitals come before small letters: the empty key, Coins, Fail,
    // LevelLoad, then bestScore at index 4.
    EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end()));
    EXPECT_EQ(list[0].key, "");
    EXPECT_EQ(list[1].key, "Coins");
    EXPECT_EQ(list[1].type(), SettingType::Int);
    EXPECT_EQ(std::get<std::int32_t>(list[1].value), INT_MAX);
    EXPECT_EQ(list[4].key, "bestScore");
    EXPECT_EQ(list[4].type(), SettingType::Float);
}

TEST(Settings, UnsavedWritesStayOffDiskUntilSaveOrClose) {
    TempDir dir;
    auto file = dir / "settings.db";
    Settings game(file);
    game.setInt("Coins", 1000);
    game.setInt("First Time", 1);
    ASSERT_TRUE(game.save());
    game.setInt("Coins", 1150);
    game.setString("Level3", "won");

    // What a crash right now would leave: only the saved values.
    {
        Settings onDisk(file);
        EXPECT_EQ(onDisk.getInt("Coins"), 1000);
        EXPECT_EQ(onDisk.getInt("First Time"), 1);
        EXPECT_FALSE(onDisk.hasKey("Level3"));
    }
    // close commits what is pending, so 1150 and the new key reach the file without another save.
    game.close();
    Settings afterExit(file);
    EXPECT_EQ(afterExit.getInt("Coins"), 1150);
    EXPECT_EQ(afterExit.getString("Level3"), "won");
}

// Nothing calls save here. The temporary store dies at the end of its statement, so its destructor
// must have written the value that is read back.
TEST(Settings, DestructorSavesPendingWrites) {
    TempDir dir;
    { Settings(dir / "settings.db").setFloat("lastScore", 12.5f); }
    EXPECT_EQ(Settings(dir / "settings.db").getFloat("lastScore"), 12.5f);
}

TEST(Settings, AFailedSaveKeepsItsWritesAndCommitsNoneOfThem) {
    TempDir dir;
    auto file = dir / "settings.db";
    Settings s(file);
    s.setInt("a", 1);
    s.setInt("b", 2);

    // Another connection holds the write lock past the busy timeout.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    // IMMEDIATE takes the write lock at once and keeps it. The save below has to wait out its busy
    // timeout and then give up.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    {
        LogCatcher log;
        EXPECT_FALSE(s.save());
        EXPECT_NE(log.joined().find("settings.db"), std::string::npos) << log.joined();
    }
    // Both writes must still be pending, or the later save would succeed with nothing to commit.
    EXPECT_EQ(s.pendingCount(), 2u);
    // Frees the lock for the retry. The other connection changed nothing, so whatever the file
    // holds afterwards came from the store.
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_EQ(Settings(file).entries().size(), 0u);

    EXPECT_TRUE(s.save());
    Settings after(file);
    EXPECT_EQ(after.getInt("a"), 1);
    EXPECT_EQ(after.getInt("b"), 2);
}

// Writes and saves in a child process, writes more without saving, then dies by SIGKILL.
TEST(SettingsCrash, KillNineKeepsSavedValuesAndLosesTheRest) {
    TempDir dir;
    auto file = dir / "settings.db";
    // The child sends its byte after the unsaved writes are made, so the parent cannot kill it
    // before there is something to lose.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    // The fork comes before the database is opened, because an SQLite connection must not be
    // carried across a fork.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(ready[0]);
        Settings s(file);
        s.setInt("Coins", 150);
        s.setString("LevelLoad", "InfiniteMode");
        s.setFloat("bestScore", 42.5f);
        char ok = s.save() ? 'y' : 'n';
        s.setInt("Coins", 999);
        s.setInt("Level7", 1);
        // _exit skips destructors. An ordinary exit path could destroy the store and save the
        // pending 999.
        if (write(ready[1], &ok, 1) != 1) _exit(1);
        // Keeps the child alive with its store open until the signal ends it, so no destructor
        // runs.
        for (;;) pause();
    }
    ChildGuard guard{child};
    // The parent gives up its own write end so that read returns 0 if the child dies early instead
    // of blocking for good.
    close(ready[1]);
    char ok = 0;
    ASSERT_EQ(read(ready[0], &ok, 1), 1);
    close(ready[0]);
    int status = guard.killAndReap();
    // Confirms that the signal ended the child, since a child that left by itself would prove
    // nothing about a crash.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    ASSERT_EQ(ok, 'y');

    Settings after(file);
    EXPECT_EQ(after.getInt("Coins"), 150);
    EXPECT_EQ(after.getString("LevelLoad"), "InfiniteMode");
    EXPECT_EQ(after.getFloat("bestScore"), 42.5f);
    EXPECT_FALSE(after.hasKey("Level7"));
}

// A child saves two keys together in a loop and is killed at an arbitrary moment: the file
// always holds a pair from one save, at least as new as the last save the child reported.
TEST(SettingsCrash, KillDuringSavesNeverLeavesHalfASave) {
    TempDir dir;
    auto file = dir / "settings.db";
    int progress[2];
    ASSERT_EQ(pipe(progress), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(progress[0]);
        Settings s(file);
        // Both keys get the same number, so a file holding part of one save would show two
        // different values.
        for (std::int32_t n = 1;; ++n) {
            s.setInt("a", n);
            s.setInt("b", n);
            if (!s.save()) _exit(1);
            // The number is reported only after its save returned true, so whatever the parent has
            // read is already committed.
            if (write(progress[1], &n, sizeof n) != sizeof n) _exit(1);
        }
    }
    ChildGuard guard{child};
    close(progress[1]);
    std::int32_t last = 0;
    // Twenty reports make sure that several saves are done before the kill. Four bytes are well
    // below the size a pipe writes in one piece, so a number never arrives in part.
    for (int i = 0; i < 20; ++i) ASSERT_EQ(read(progress[0], &last, sizeof last), (ssize_t)sizeof last);
    guard.killAndReap();
    close(progress[0]);

    Settings after(file);
    EXPECT_EQ(after.getInt("a"), after.getInt("b"));
    // The child runs ahead of the reader: the twentieth report is 20, but the file may already
    // hold a later pair.
    EXPECT_GE(after.getInt("a"), last);
}

// A store of a few hundred kilobytes, as raw bytes.
std::string bigDatabase(const TempDir& dir) {
    auto source = dir / "source.db";
    {
        Settings s(source);
        // 2000 values of 100 bytes make at least 200 kB, enough for many pages. The store is
        // destroyed at the closing brace, so these writes are in the file before it is read.
        for (int i = 0; i < 2000; ++i) s.setString("key" + std::to_string(i), std::string(100, 'x'));
    }
    return test::readFile(source);
}

// Overwrites 200 bytes at offset 20480, the start of the sixth page if pages have 4096 bytes. The
// header and the length stay as they were, so the file still looks like a database until that page
// is read.
std::string withDamagedPage(std::string bytes) {
    const std::size_t page = 5 * 4096;
    bytes.replace(page, 200, std::string(200, '\x55'));
    return bytes;
}

// Builds a sound database whose settings table has the columns name and data, so the table name
// fits but key and value do not exist.
std::string foreignTable(const TempDir& dir) {
    auto file = dir / "foreign.db";
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    sqlite3_exec(db, "CREATE TABLE settings (name TEXT, data BLOB)", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return test::readFile(file);
}

// A database made by `sql`, as raw bytes: a file of another program, or one changed by hand.
std::string databaseFrom(const TempDir& dir, const std::string& name, const char* sql) {
    auto file = dir / name;
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    // EXPECT and not ASSERT, because an ASSERT returns without a value and cannot be used in a
    // function that returns a string.
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
    return test::readFile(file);
}

TEST(SettingsCorrupt, AnUnreadableFileIsKeptAsideReportedAndReplacedByDefaults) {
    struct Case {
        const char* what;
        std::string bytes;
    };
    TempDir scratch;
    const std::string big = bigDatabase(scratch);
    std::string garbage;
    // A fixed formula instead of random bytes, so that a failure can be repeated. The sequence
    // starts 7, 138, 13, which is not how an SQLite file begins.
    for (int i = 0; i < 4096; ++i) garbage += static_cast<char>((i * 131 + 7) % 256);
    // The first five rows are damaged or foreign bytes. The others are sound databases whose
    // settings object cannot serve as the store: the endless view would keep a plain read of all
    // rows going for ever, the trigger deletes each row just inserted, and the NOCASE key would
    // treat CoIns and Coins as one.
    const Case cases[] = {
        {"garbage bytes", garbage},
        {"a text file", std::string(300, 'z') + "\n"},
        {"a valid header over garbage", std::string("SQLite format 3\0", 16) + garbage},
        {"a truncated database", big.substr(0, big.size() / 3)},
        {"a database with a damaged page", withDamagedPage(big)},
        {"a settings table of another shape", foreignTable(scratch)},
        {"a view in place of the table",
         databaseFrom(scratch, "view.db", "CREATE TABLE t (key TEXT PRIMARY KEY, value);"
                                          "INSERT INTO t VALUES ('Coins', 9);"
                                          "CREATE VIEW settings AS SELECT key, value FROM t")},
        {"a view whose rows never end",
         databaseFrom(scratch, "endless.db", "CREATE VIEW settings AS WITH RECURSIVE n(i) AS "
                                             "(SELECT 1 UNION ALL SELECT i + 1 FROM n) SELECT i AS key, i AS value FROM n")},
        {"a trigger on the table",
         databaseFrom(scratch, "trigger.db", "CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, value);"
                                             "CREATE TRIGGER wipe AFTER INSERT ON settings BEGIN DELETE FROM settings; END")},
        {"a table with no key constraint",
         databaseFrom(scratch, "nokey.db", "CREATE TABLE settings (key TEXT, value);"
                                           "INSERT INTO settings VALUES ('Coins', 9)")},
        {"a table with a column that must be filled",
         databaseFrom(scratch, "notnull.db", "CREATE TABLE settings (key TEXT PRIMARY KEY, value, owner TEXT NOT NULL)")},
        {"a key that folds case",
         databaseFrom(scratch, "nocase.db", "CREATE TABLE settings (key TEXT PRIMARY KEY COLLATE NOCASE, value);"
                                            "INSERT INTO settings VALUES ('CoIns', 1500)")},
        {"a table that refuses text values",
         databaseFrom(scratch, "strict.db", "CREATE TABLE settings (key TEXT PRIMARY KEY, value INTEGER) STRICT")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        auto file = dir / "settings.db";
        test::writeFile(file, c.bytes);
        LogCatcher log;
        {
            Settings s(file);
            EXPECT_EQ(s.getInt("Coins"), 0);
            EXPECT_TRUE(s.entries().empty());
            // A path here means that the store works on a fresh file at the same place and has not
            // fallen back to memory.
            EXPECT_EQ(s.file(), file);
            // Pending until the closing brace, then written to the replacement file, where the
            // last check of the loop finds it.
            s.setInt("Coins", 5);
        }
        ASSERT_FALSE(log.errors.empty());
        EXPECT_NE(log.joined().find(file.string()), std::string::npos) << log.joined();
        EXPECT_NE(log.joined().find(".corrupt-"), std::string::npos) << log.joined();

        auto copies = corruptCopies(dir);
        ASSERT_EQ(copies.size(), 1u);
        // Compares with == inside EXPECT_TRUE so that a mismatch does not print hundreds of
        // kilobytes of binary data.
        EXPECT_TRUE(test::readFile(copies[0]) == c.bytes) << "the copy differs from the original";
        EXPECT_EQ(Settings(file).getInt("Coins"), 5);
    }
}

TEST(SettingsCorrupt, ASecondFaultNeverOverwritesTheFirstCopy) {
    TempDir dir;
    auto file = dir / "settings.db";
    LogCatcher log;
    test::writeFile(file, std::string(2048, '1'));
    { Settings s(file); }
    // Puts new bad bytes over the replacement left by the first store. The two faults come right
    // after each other, so the copies still need different names.
    test::writeFile(file, std::string(2048, '2'));
    { Settings s(file); }
    auto copies = corruptCopies(dir);
    ASSERT_EQ(copies.size(), 2u);
    // A set, because the directory does not say which copy is the older one.
    std::set<std::string> contents{test::readFile(copies[0]), test::readFile(copies[1])};
    EXPECT_EQ(contents, (std::set<std::string>{std::string(2048, '1'), std::string(2048, '2')}));
}

TEST(SettingsCorrupt, AFileLockedByAnotherProgramIsLeftAlone) {
    TempDir dir;
    auto file = dir / "settings.db";
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    sqlite3_exec(other, "CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, value);"
                        "INSERT INTO settings VALUES ('Coins', 40);", nullptr, nullptr, nullptr);
    // EXCLUSIVE keeps readers out as well in SQLite's default journal mode, so the store cannot
    // even look at the table. That must not be taken for damage.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    {
        LogCatcher log;
        Settings s(file);
        EXPECT_TRUE(s.file().empty());
        EXPECT_NE(log.joined().find("locked"), std::string::npos) << log.joined();
        // Goes to memory only: the file must still say 40 when it is opened after the lock is
        // gone.
        s.setInt("Coins", 1);
    }
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_TRUE(corruptCopies(dir).empty());
    EXPECT_EQ(Settings(file).getInt("Coins"), 40);
}

// A store written by another program may hold any bytes: they read back exactly, stay in the
// file, and are written back as they were.
TEST(SettingsBytes, TextThatIsNotUtf8IsKeptAndReadAsBytes) {
    TempDir dir;
    auto file = dir / "settings.db";
    // FF and FE never occur in UTF-8. In the value below, C3 lacks its continuation byte and ED A0
    // 80 encodes a surrogate, so a strict decoder would refuse both strings.
    const std::string badKey("Level\xff\xfe", 7);
    const std::string badValue("won\xc3\x28\xed\xa0\x80", 8);
    // Called for the file it leaves behind; the returned bytes are not needed. The casts turn the
    // hex bytes, the same as in badKey and badValue, into SQLite text values.
    databaseFrom(dir, "settings.db", "CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, value);"
                                     "INSERT INTO settings VALUES ('Coins', 1500);"
                                     "INSERT INTO settings VALUES (CAST(X'4C6576656CFFFE' AS TEXT), CAST(X'776F6EC328EDA080' AS TEXT));");
    {
        LogCatcher log;
        Settings s(file);
        EXPECT_TRUE(log.errors.empty()) << log.joined();
        EXPECT_EQ(s.file(), file);
        EXPECT_EQ(s.getInt("Coins"), 1500);
        EXPECT_EQ(s.getString(badKey), badValue);
        // Changes another key so that a save takes place with the odd row in the file, which has
        // to survive it.
        s.setInt("Coins", 1600);
    }
    EXPECT_TRUE(corruptCopies(dir).empty());
    Settings again(file);
    EXPECT_EQ(again.getInt("Coins"), 1600);
    EXPECT_EQ(again.getString(badKey), badValue);
}

TEST(SettingsCorrupt, AJournalThatCannotBeAFileLeavesTheStoreAlone) {
    struct Case {
        const char* journal;
        // Puts the obstacle in the journal's place and returns true if that worked.
        bool (*make)(const std::filesystem::path&);
    };
    const Case cases[] = {
        {"-wal", [](const std::filesystem::path& p) { return std::filesystem::create_directory(p); }},
        {"-shm", [](const std::filesystem::path& p) { return std::filesystem::create_directory(p); }},
        {"-wal", [](const std::filesystem::path& p) { return mkfifo(p.c_str(), 0600) == 0; }},
        {"-journal", [](const std::filesystem::path& p) { return std::filesystem::create_directory(p); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.journal);
        TempDir dir;
        auto file = dir / "settings.db";
        {
            Settings s(file);
            s.setInt("Coins", 700);
        }
        const std::string before = test::readFile(file);
        const auto journal = std::filesystem::path(file.string() + c.journal);
        // Clears a journal the first store may have left, since making a directory or a pipe needs
        // the name to be free.
        std::filesystem::remove(journal);
        ASSERT_TRUE(c.make(journal));
        {
            LogCatcher log;
            Settings s(file);
            // The fallback to memory also keeps the next write, a 1, out of the file.
            EXPECT_TRUE(s.file().empty());
            EXPECT_NE(log.joined().find(journal.string()), std::string::npos) << log.joined();
            s.setInt("Coins", 1);
        }
        EXPECT_TRUE(corruptCopies(dir).empty());
        EXPECT_TRUE(test::readFile(file) == before) << "the settings file changed";
        std::filesystem::remove(journal);
        // With the obstacle gone the same file opens normally and still gives 700.
        EXPECT_EQ(Settings(file).getInt("Coins"), 700);
    }
}

TEST(SettingsCorrupt, AMissingFolderFallsBackToMemoryWithAnError) {
    TempDir dir;
    LogCatcher log;
    Settings s(dir / "missing" / "settings.db");
    EXPECT_TRUE(s.file().empty());
    EXPECT_NE(log.joined().find("missing"), std::string::npos) << log.joined();
    s.setInt("Coins", 3);
    EXPECT_EQ(s.getInt("Coins"), 3);
    // Saving a memory store counts as success although nothing reaches the disk, so callers get no
    // failure from it.
    EXPECT_TRUE(s.save());
    EXPECT_FALSE(std::filesystem::exists(dir / "missing"));
}

TEST(Settings, NaNIsRefusedAndTheOldValueStays) {
    Settings s;
    s.setFloat("bestScore", 3.0f);
    LogCatcher log;
    // SQLite stores a NaN as NULL, so the value could not come back as a float. The write is
    // refused with one error and 3.0 stays.
    s.setFloat("bestScore", NAN);
    EXPECT_EQ(log.errors.size(), 1u);
    EXPECT_EQ(s.getFloat("bestScore"), 3.0f);
}

TEST(Settings, ProcessWideStoreIsTheInstalledOneOrAMemoryStore) {
    settings().setInt("probe", 1);
    EXPECT_EQ(settings().getInt("probe"), 1);
    {
        Settings mine;
        // The installed store stays owned by this scope: settings() returns this very object, not
        // a copy.
        Settings::install(&mine);
        EXPECT_EQ(&settings(), &mine);
        EXPECT_FALSE(settings().hasKey("probe"));
    }
    // The destroyed store removed itself.
    EXPECT_EQ(settings().getInt("probe"), 1);
}

TEST(Settings, AddIntRereadsAndSaturates) {
    Settings s;
    EXPECT_EQ(s.addInt("Coins", 1000), 1000);
    EXPECT_EQ(s.addInt("Coins", -150), 850);
    // 850 plus LLONG_MAX does not even fit into a long long, so the clamp cannot simply follow a
    // 64-bit addition.
    EXPECT_EQ(s.addInt("Coins", LLONG_MAX), INT_MAX);
    s.setFloat("Coins", 1.5f);  // a non-int reads as 0
    // The float counts as 0, so the sum is -5, and the key holds an int again afterwards.
    EXPECT_EQ(s.addInt("Coins", -5), -5);
    EXPECT_EQ(s.getInt("Coins"), -5);
}

TEST(CoinArithmetic, AddSaturatingClampsToInt32) {
    struct Case {
        std::int32_t a;
        long long delta;
        std::int32_t expected;
    };
    // Both ends are tried with 64-bit deltas. INT_MIN plus LLONG_MAX still lies far above the int
    // range and gives INT_MAX, while INT_MIN plus LLONG_MIN would overflow 64 bits and must give
    // INT_MIN.
    const Case cases[] = {
        {0, 150, 150},          {100, -200, -100},           {INT_MAX - 10, 200, INT_MAX},
        {INT_MIN + 5, -6, INT_MIN}, {INT_MAX, LLONG_MAX, INT_MAX}, {INT_MIN, LLONG_MIN, INT_MIN},
        {INT_MIN, LLONG_MAX, INT_MAX}, {-1, 1, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(addSaturating(c.a, c.delta), c.expected) << c.a << " + " << c.delta;
}

TEST(CoinArithmetic, RoundHalfEvenSaturating) {
    struct Case {
        float value;
        std::int32_t expected;
    };
    // Ties go to the even neighbour, so 1.5 and 2.5 both give 2 and 0.5 gives 0. Converting a
    // float outside the int range, or a NaN, is undefined in C++, so 1e20 and infinity are
    // expected to clamp and NaN to give 0.
    const Case cases[] = {
        {0.5f, 0},  {1.5f, 2},   {2.5f, 2},         {-0.5f, 0},      {-1.5f, -2},     {-2.5f, -2},
        {2.4f, 2},  {2.6f, 3},   {-2.6f, -3},       {1e20f, INT_MAX}, {-1e20f, INT_MIN}, {INFINITY, INT_MAX},
        {NAN, 0},   {123456.0f, 123456},
    };
    for (const Case& c : cases) EXPECT_EQ(roundHalfEvenSaturating(c.value), c.expected) << c.value;
}

}  // namespace
}  // namespace sy
