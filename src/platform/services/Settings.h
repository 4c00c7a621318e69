// Stored settings: integer, float and string values by key, kept in one SQLite file in the
// player's data folder (settings.db) so progress survives between launches.
//
// Reads come from an in-memory copy loaded at open. Writes go to that copy and are marked
// pending; save() commits every pending write in one transaction, so a save is all or nothing
// and, once it returns true, survives a crash or a power cut (WAL journal, synchronous=FULL).
// Writes never followed by a save are committed when the store closes normally (close() or the
// destructor); a crash loses them.
//
// A file that SQLite cannot read, or that fails its integrity check, is never reset in place:
// it is renamed to <name>.corrupt-<timestamp> (its journal files likewise), the fault is logged
// with the file name, and the store starts empty in a fresh file. A fault that says nothing
// about the file (another program holding its lock, a full disk) leaves it alone; the store
// then runs in memory only for this launch, again with the fault logged.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct sqlite3;

namespace sy {

enum class SettingType { Int, Float, String };

// One stored value; the variant's alternative is its type (index order matches SettingType).
using SettingValue = std::variant<std::int32_t, float, std::string>;

struct SettingEntry {
    std::string key;
    SettingValue value;
    SettingType type() const { return static_cast<SettingType>(value.index()); }
};

class Settings {
public:
    // A store that lives in memory only: nothing is read or written on disk.
    Settings();
    // Opens (or creates) the store in `file`. Never throws: a fault is logged and the store
    // falls back as described above.
    explicit Settings(std::filesystem::path file);
    // Saves pending writes, as close() does.
    ~Settings();
    Settings(const Settings&) = delete;
    Settings& operator=(const Settings&) = delete;

    // A read returns `fallback` when the key is absent or holds a value of another type
    // (an int key read as float yields the float fallback, never a conversion).
    std::int32_t getInt(std::string_view key, std::int32_t fallback = 0) const;
    float getFloat(std::string_view key, float fallback = 0.0f) const;
    std::string getString(std::string_view key, std::string_view fallback = {}) const;
    bool hasKey(std::string_view key) const;

    // A write replaces both the value and the type of the key. NaN cannot be stored (SQLite
    // turns it into NULL), so setFloat refuses it with an error and leaves the key unchanged.
    void setInt(std::string_view key, std::int32_t value);
    void setFloat(std::string_view key, float value);
    void setString(std::string_view key, std::string_view value);

    // Reads the int under `key` (a non-int reads as 0), adds `delta` saturating at the int32
    // limits, writes the result and returns it. This is the coin update: re-read, then write.
    std::int32_t addInt(std::string_view key, long long delta);

    // Commits every pending write in one transaction. Returns false (pending writes kept, error
    // logged) when the commit fails. A memory-only store has nothing to commit and returns true.
    bool save();
    // Saves, then closes the file. Later writes stay in memory only.
    void close();

    // Every key with its type and value, sorted by key (byte order).
    std::vector<SettingEntry> entries() const;
    // Number of writes not yet committed.
    std::size_t pendingCount() const { return pending_.size(); }
    // The file in use; empty for a memory-only store (also after a fallback).
    const std::filesystem::path& file() const { return file_; }

    // The store that settings() returns. The app installs the one it opened; pass nullptr to
    // remove it. A store removes itself when it is destroyed.
    static void install(Settings* store);

private:
    void open();
    // Renames the unreadable file (and its journals) out of the way. False: left in place.
    bool moveAside();
    void write(std::string_view key, SettingValue value);

    std::filesystem::path file_;
    sqlite3* db_ = nullptr;
    std::map<std::string, SettingValue, std::less<>> values_;
    std::set<std::string, std::less<>> pending_;
};

// The store game code reads and writes. With none installed it is a process-wide memory-only
// store, so behaviours work in tests without a file.
Settings& settings();

// a + delta clamped to the int32 range: coins are 32-bit and must not wrap around.
std::int32_t addSaturating(std::int32_t a, long long delta);
// Rounds to the nearest whole number, halves to even, clamped to the int32 range; NaN gives 0.
std::int32_t roundHalfEvenSaturating(float value);

}  // namespace sy
