/*
 * Exercises the helpers that turn stored settings into level wins, coin totals and counters. Each
 * test starts with the fixture's memory-only store installed as the current Settings, so the
 * helpers and the direct store calls work on the same values. The last test installs a store
 * backed by a database file instead, and has to put the fixture's back before that one is
 * destroyed.
 */
#include <gtest/gtest.h>

#include <limits>
#include <sqlite3.h>

#include "ShellFixture.h"
#include "shell/StoredKeys.h"

using namespace sy;

namespace {

struct StoredKeysTest : test::ShellFixture {};

TEST_F(StoredKeysTest, LevelNumbersComeOnlyFromPlainLevelNames) {
    const std::vector<std::pair<std::string, int>> cases = {
        {"Level1", 1}, {"Level20", 20}, {"Level0", 0}, {"Level", -1}, {"Level07", -1}, {"level3", -1},
        {"Level3a", -1}, {"MainMenu", -1}, {"Level99999999999", -1}, {"Level-2", -1},
    };
    // -1 means "not a level" and is distinct from 0, which Level0 gives. Level07 is refused
    // because levelKey would never spell it so, and Level99999999999 because it exceeds an int.
    for (auto& [name, n] : cases) EXPECT_EQ(keys::levelNumber(name), n) << name;
    EXPECT_EQ(keys::levelKey(40), "Level40");
}

TEST_F(StoredKeysTest, OnlyExactlyOneCountsAsWon) {
    store.setInt("Level5", 1);
    store.setInt("Level6", 2);
    // Text "1" is not a win either: the stored type counts as well as the value.
    store.setString("Level7", "1");
    EXPECT_TRUE(keys::levelWon("Level5"));
    EXPECT_FALSE(keys::levelWon("Level6"));
    EXPECT_FALSE(keys::levelWon("Level7"));
    EXPECT_FALSE(keys::levelWon("Level8"));
}

TEST_F(StoredKeysTest, CoinsRereadAndSaturate) {
    constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
    constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
    EXPECT_EQ(keys::addCoins(1000), 1000);
    store.setInt(keys::Coins, 50);  // another writer in between: the next change sees it
    // 50 + 150 = 200; a total remembered from the first call would give 1150.
    EXPECT_EQ(keys::addCoins(150), 200);
    store.setInt(keys::Coins, kMax - 10);
    EXPECT_EQ(keys::addCoins(200), kMax);
    // Here even a 64-bit sum would overflow, so the limit has to be applied without relying on a
    // plain addition.
    EXPECT_EQ(keys::addCoins(std::numeric_limits<long long>::max()), kMax);
    store.setInt(keys::Coins, kMin + 5);
    EXPECT_EQ(keys::addCoins(-100), kMin);
    EXPECT_EQ(store.getInt(keys::Coins), kMin);
}

TEST_F(StoredKeysTest, AlternatingCountersGoZeroOneZero) {
    std::vector<int> seen;
    // Each call returns the value after the change, and the absent key counts as 0: hence 1, 0, 1.
    for (int i = 0; i < 3; ++i) seen.push_back(keys::advanceAlternating(keys::Fail));
    EXPECT_EQ(seen, (std::vector<int>{1, 0, 1}));
    store.setInt(keys::Next, std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(keys::advanceAlternating(keys::Next), std::numeric_limits<std::int32_t>::max());
}

TEST_F(StoredKeysTest, OutOfRangeStoredCountsReadClampedAndStillAdd) {
    const auto dir = scratchDir("db");
    const auto file = dir / "settings.db";
    {
        // Leaves a database that already has its settings table, and closes it before SQLite opens
        // the same file directly.
        Settings made(file);
        made.setInt("seed", 1);
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "INSERT INTO settings (key, value) VALUES ('Coins', 1099511627776), ('number', -1099511627776)",
                           nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
    {
        Settings reopened(file);
        Settings::install(&reopened);
        EXPECT_EQ(reopened.getInt(keys::Coins), std::numeric_limits<std::int32_t>::max());
        EXPECT_EQ(reopened.getInt(keys::Number), std::numeric_limits<std::int32_t>::min());
        EXPECT_EQ(keys::addCoins(150), std::numeric_limits<std::int32_t>::max());
        // Coming out at max - 100 shows that the count was brought into range; 2^40 - 100 would
        // have clamped to max again.
        EXPECT_EQ(keys::addCoins(-100), std::numeric_limits<std::int32_t>::max() - 100);
        // Must come before the block ends, or the installed pointer would outlive `reopened`.
        Settings::install(&store);
    }
    EXPECT_EQ(errors.size(), 2u);
}

}  // namespace
