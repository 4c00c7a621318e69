#include "platform/services/Settings.h"

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <limits>
#include <system_error>

#include "platform/core/Log.h"
#include "platform/core/TextEscape.h"

namespace sy {
namespace {

constexpr int kBusyTimeoutMs = 2000;
// The files SQLite keeps beside the store.
constexpr const char* kJournals[] = {"-wal", "-shm", "-journal"};
constexpr long long kIntMin = std::numeric_limits<std::int32_t>::min();
constexpr long long kIntMax = std::numeric_limits<std::int32_t>::max();

Settings* gInstalled = nullptr;

// The first fault of a sequence of SQLite calls: its result code and message.
struct Failure {
    int code = SQLITE_OK;
    std::string text;
    explicit operator bool() const { return code != SQLITE_OK; }
    void set(sqlite3* db, int rc) {
        code = rc;
        text = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    }
};

// Owns one prepared statement.
struct Statement {
    sqlite3_stmt* handle = nullptr;
    Statement(sqlite3* db, const char* sql, Failure& failure) {
        int rc = sqlite3_prepare_v2(db, sql, -1, &handle, nullptr);
        if (rc != SQLITE_OK) failure.set(db, rc);
    }
    ~Statement() { sqlite3_finalize(handle); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
};

void exec(sqlite3* db, const char* sql, Failure& failure) {
    int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) failure.set(db, rc);
}

// Runs a statement that answers with one row and returns its first column as text
// ("" on failure).
std::string firstText(sqlite3* db, const char* sql, Failure& failure) {
    Statement st(db, sql, failure);
    if (!st.handle) return {};
    int rc = sqlite3_step(st.handle);
    if (rc != SQLITE_ROW) {
        failure.set(db, rc);
        return {};
    }
    auto text = reinterpret_cast<const char*>(sqlite3_column_text(st.handle, 0));
    return text ? text : "";
}

// Whether a fault lies in the file's content (or the file cannot be opened at all), as opposed
// to its surroundings: a lock held by another program, a full disk or a read-only folder say
// nothing about the file, so it must not be set aside for them.
bool isBadFile(int rc) {
    switch (rc & 0xff) {
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
        case SQLITE_ERROR:  // e.g. a table of another shape
        case SQLITE_CANTOPEN:
        case SQLITE_PERM:
            return true;
        default:
            return false;
    }
}

std::string timestamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

std::filesystem::path withSuffix(const std::filesystem::path& p, const std::string& suffix) {
    return std::filesystem::path(p.string() + suffix);
}

enum class Schema { Absent, Ours };

// Whether the file holds our settings table. Anything else under that name (a view, a table with
// triggers) is refused before a row is read: a view may compute rows without end, and a save
// through one, or through a trigger, does not do what the store promises.
Schema checkSchema(sqlite3* db, Failure& failure) {
    Statement st(db, "SELECT type, name FROM sqlite_master WHERE tbl_name = 'settings' COLLATE NOCASE", failure);
    if (!st.handle) return Schema::Absent;
    Schema found = Schema::Absent;
    int rc;
    while ((rc = sqlite3_step(st.handle)) == SQLITE_ROW) {
        auto text = [&](int column) {
            auto p = reinterpret_cast<const char*>(sqlite3_column_text(st.handle, column));
            return std::string(p ? p : "");
        };
        const std::string type = text(0);
        if (type == "table") {
            found = Schema::Ours;
        } else if (type != "index") {
            failure.code = SQLITE_ERROR;
            failure.text = "\"" + text(1) + "\" (a " + type + ") is not part of the settings table this game writes";
            return Schema::Absent;
        }
    }
    if (rc != SQLITE_DONE) failure.set(db, rc);
    return found;
}

// Writes one value of each type and takes them back, so a table that looks like ours but cannot
// store what we save (missing key constraint, a check, a column that must be filled) is found at
// open instead of failing every save. Faults of the surroundings (a lock held elsewhere, a
// read-only file) are not the file's shape: they are left for save() to report.
void probeWrites(sqlite3* db, Failure& failure) {
    Failure probe;
    exec(db, "BEGIN IMMEDIATE", probe);
    if (probe) return;
    exec(db,
         "INSERT INTO settings (key, value) VALUES ('', 1), ('', 0.5), ('', 'text'), ('probe.k', 1), ('probe.K', 2) "
         "ON CONFLICT (key) DO UPDATE SET value = excluded.value",
         probe);
    // Keys are told apart byte by byte: a key index that folds case (or compares otherwise)
    // would make a save of one key overwrite another.
    if (!probe && firstText(db, "SELECT count(*) FROM settings WHERE key IN ('probe.k', 'probe.K')", probe) != "2" && !probe) {
        probe.code = SQLITE_CONSTRAINT;
        probe.text = "its key does not tell 'probe.k' from 'probe.K'";
    }
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    switch (probe.code & 0xff) {
        case SQLITE_ERROR:
        case SQLITE_CONSTRAINT:
        case SQLITE_MISMATCH:
            failure.code = SQLITE_ERROR;
            failure.text = "the settings table cannot store values: " + probe.text;
            break;
        default:
            break;
    }
}

// Reads every row into `rows`. A row whose value is not one of the three types is logged and
// skipped, so one odd entry does not cost the player the rest.
void loadRows(sqlite3* db, const std::filesystem::path& file, std::vector<SettingEntry>& rows,
              Failure& failure) {
    Statement st(db, "SELECT key, value FROM settings", failure);
    if (!st.handle) return;
    int rc;
    while ((rc = sqlite3_step(st.handle)) == SQLITE_ROW) {
        auto keyText = reinterpret_cast<const char*>(sqlite3_column_text(st.handle, 0));
        std::string key(keyText ? keyText : "", sqlite3_column_bytes(st.handle, 0));
        switch (sqlite3_column_type(st.handle, 1)) {
            case SQLITE_INTEGER: {
                sqlite3_int64 v = sqlite3_column_int64(st.handle, 1);
                // A value beyond the 32-bit range (written by another program) is clamped to
                // it: a huge balance stays huge instead of reading as 0 coins.
                if (v < kIntMin || v > kIntMax)
                    log::error("settings: ", file, ": value of \"", escapeForMessage(key), "\" (", v,
                               ") is outside the 32-bit range; it reads as the nearest limit");
                rows.push_back({std::move(key), static_cast<std::int32_t>(std::clamp<sqlite3_int64>(v, kIntMin, kIntMax))});
                break;
            }
            case SQLITE_FLOAT:
                rows.push_back({std::move(key), static_cast<float>(sqlite3_column_double(st.handle, 1))});
                break;
            case SQLITE_TEXT: {
                auto text = reinterpret_cast<const char*>(sqlite3_column_text(st.handle, 1));
                rows.push_back({std::move(key), std::string(text, sqlite3_column_bytes(st.handle, 1))});
                break;
            }
            default:
                log::error("settings: ", file, ": value of \"", escapeForMessage(key),
                           "\" is neither a number nor text; it reads as absent");
        }
    }
    if (rc != SQLITE_DONE) failure.set(db, rc);
}

// Opens, checks and prepares the store in `file` and reads its rows. On a fault, returns
// nullptr with `failure` set and `rows` empty.
sqlite3* openDatabase(const std::filesystem::path& file, std::vector<SettingEntry>& rows, Failure& failure) {
    rows.clear();
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) failure.set(db, rc);
    if (!failure) {
        sqlite3_busy_timeout(db, kBusyTimeoutMs);
        // The full check, not the quick one: only it finds an index that disagrees with its table, and
        // a save through such an index lands on another key than the one it names.
        std::string check = firstText(db, "PRAGMA integrity_check", failure);
        if (!failure && check != "ok") {
            std::replace(check.begin(), check.end(), '\n', ' ');
            failure.code = SQLITE_CORRUPT;
            failure.text = "integrity check failed: " + check;
        }
    }
    // Everything up to here only reads, so a file refused here is set aside exactly as found.
    if (!failure && checkSchema(db, failure) == Schema::Ours) {
        loadRows(db, file, rows, failure);
        // Taken back at once, so it changes nothing in a file that is then set aside.
        if (!failure) probeWrites(db, failure);
    }
    if (!failure) {
        std::string mode = firstText(db, "PRAGMA journal_mode=WAL", failure);
        if (!failure && mode != "wal")
            log::error("settings: ", file, " cannot use a write-ahead journal (mode ", mode,
                       "); saves stay durable but slower");
    }
    if (!failure) exec(db, "PRAGMA synchronous=FULL", failure);
    if (!failure) exec(db, "CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY NOT NULL, value)", failure);
    if (!failure) return db;

    if (db) {
        // Closing would checkpoint the journal into a file we may be about to set aside.
        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        sqlite3_close(db);
    }
    rows.clear();
    return nullptr;
}

// Writes `keys` with their values in one transaction; nothing of it lands when any write fails.
void commit(sqlite3* db, const std::set<std::string, std::less<>>& keys,
            const std::map<std::string, SettingValue, std::less<>>& values, Failure& failure) {
    exec(db, "BEGIN IMMEDIATE", failure);
    if (failure) return;
    {
        Statement st(db,
                     "INSERT INTO settings (key, value) VALUES (?1, ?2) "
                     "ON CONFLICT (key) DO UPDATE SET value = excluded.value",
                     failure);
        for (auto it = keys.begin(); !failure && it != keys.end(); ++it) {
            const SettingValue& value = values.at(*it);
            sqlite3_bind_text(st.handle, 1, it->data(), static_cast<int>(it->size()), SQLITE_STATIC);
            if (const auto* i = std::get_if<std::int32_t>(&value))
                sqlite3_bind_int(st.handle, 2, *i);
            else if (const auto* f = std::get_if<float>(&value))
                sqlite3_bind_double(st.handle, 2, *f);
            else {
                const auto& text = std::get<std::string>(value);
                sqlite3_bind_text(st.handle, 2, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
            }
            int rc = sqlite3_step(st.handle);
            if (rc != SQLITE_DONE) failure.set(db, rc);
            sqlite3_reset(st.handle);
        }
    }
    if (!failure) exec(db, "COMMIT", failure);
    if (failure) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
}

}  // namespace

Settings::Settings() = default;

Settings::Settings(std::filesystem::path file) : file_(std::move(file)) { open(); }

Settings::~Settings() {
    close();
    if (gInstalled == this) gInstalled = nullptr;
}

void Settings::open() {
    namespace fs = std::filesystem;
    std::error_code ec;
    // A journal that is not a plain file (a folder, a pipe, a link) is no fault of the settings
    // file, which must not be set aside for it; and opening a pipe could block the start.
    for (const char* journal : kJournals) {
        const fs::path path = withSuffix(file_, journal);
        const fs::file_status st = fs::symlink_status(path, ec);
        if (fs::exists(st) && !fs::is_regular_file(st)) {
            log::error("settings: ", path, " is not a file; ", file_,
                       " is left as it is and settings of this run are kept in memory only");
            file_.clear();
            return;
        }
    }
    std::vector<SettingEntry> rows;
    Failure failure;
    const fs::file_status st = fs::status(file_, ec);
    if (fs::exists(st) && !fs::is_regular_file(st)) {
        failure.code = SQLITE_CANTOPEN;
        failure.text = "not a regular file";
    } else {
        db_ = openDatabase(file_, rows, failure);
    }
    if (failure) {
        if (!fs::exists(file_, ec) || !isBadFile(failure.code)) {
            log::error("settings: cannot use ", file_, ": ", failure.text,
                       "; the file is left as it is and settings of this run are kept in memory only");
            file_.clear();
            return;
        }
        log::error("settings: cannot read ", file_, ": ", failure.text);
        if (!moveAside()) return;
        failure = {};
        db_ = openDatabase(file_, rows, failure);
        if (failure) {
            log::error("settings: cannot create a fresh ", file_, ": ", failure.text,
                       "; settings of this run are kept in memory only");
            file_.clear();
            return;
        }
    }
    for (auto& row : rows) values_.insert_or_assign(std::move(row.key), std::move(row.value));
}

bool Settings::moveAside() {
    namespace fs = std::filesystem;
    std::error_code ec;
    // Never overwrite an earlier copy: a second fault within the same second gets a number.
    fs::path target = withSuffix(file_, ".corrupt-" + timestamp());
    for (int n = 2; fs::exists(target, ec) || fs::exists(withSuffix(target, "-wal"), ec); ++n)
        target = withSuffix(file_, ".corrupt-" + timestamp() + "-" + std::to_string(n));
    fs::rename(file_, target, ec);
    if (ec) {
        log::error("settings: cannot move ", file_, " aside (", ec.message(),
                   "); it is left untouched and settings of this run are kept in memory only");
        file_.clear();
        return false;
    }
    // A journal left beside a fresh file would be replayed into it, so it goes with its file.
    for (const char* journal : kJournals) {
        fs::path from = withSuffix(file_, journal);
        if (fs::exists(from, ec)) fs::rename(from, withSuffix(target, journal), ec);
    }
    log::error("settings: kept the unreadable file as ", target,
               "; starting with default settings in a fresh ", file_);
    return true;
}

std::int32_t Settings::getInt(std::string_view key, std::int32_t fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    const auto* v = std::get_if<std::int32_t>(&it->second);
    return v ? *v : fallback;
}

float Settings::getFloat(std::string_view key, float fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    const auto* v = std::get_if<float>(&it->second);
    return v ? *v : fallback;
}

std::string Settings::getString(std::string_view key, std::string_view fallback) const {
    auto it = values_.find(key);
    if (it != values_.end())
        if (const auto* v = std::get_if<std::string>(&it->second)) return *v;
    return std::string(fallback);
}

bool Settings::hasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void Settings::setInt(std::string_view key, std::int32_t value) { write(key, value); }

void Settings::setFloat(std::string_view key, float value) {
    if (std::isnan(value)) {
        log::error("settings: refused to store NaN under \"", escapeForMessage(key), "\"");
        return;
    }
    write(key, value);
}

void Settings::setString(std::string_view key, std::string_view value) { write(key, std::string(value)); }

std::int32_t Settings::addInt(std::string_view key, long long delta) {
    std::int32_t result = addSaturating(getInt(key), delta);
    setInt(key, result);
    return result;
}

void Settings::write(std::string_view key, SettingValue value) {
    auto it = values_.find(key);
    if (it == values_.end()) it = values_.emplace(std::string(key), SettingValue{}).first;
    it->second = std::move(value);
    pending_.insert(it->first);
}

bool Settings::save() {
    if (pending_.empty()) return true;
    if (db_) {
        Failure failure;
        commit(db_, pending_, values_, failure);
        if (failure) {
            log::error("settings: could not save ", pending_.size(), " values to ", file_, ": ", failure.text);
            return false;
        }
    }
    pending_.clear();
    return true;
}

void Settings::close() {
    save();
    if (db_) {
        sqlite3_close(db_);
        db_ = nullptr;
    }
    file_.clear();
}

std::vector<SettingEntry> Settings::entries() const {
    std::vector<SettingEntry> list;
    list.reserve(values_.size());
    for (const auto& [key, value] : values_) list.push_back({key, value});
    return list;
}

void Settings::install(Settings* store) { gInstalled = store; }

Settings& settings() {
    if (gInstalled) return *gInstalled;
    static Settings memoryOnly;
    return memoryOnly;
}

std::int32_t addSaturating(std::int32_t a, long long delta) {
    // Clamping delta to the widest useful step first keeps a + delta far from the 64-bit limits.
    constexpr long long kSpan = kIntMax - kIntMin;
    long long d = std::clamp(delta, -kSpan, kSpan);
    return static_cast<std::int32_t>(std::clamp(a + d, kIntMin, kIntMax));
}

std::int32_t roundHalfEvenSaturating(float value) {
    if (std::isnan(value)) return 0;
    double v = value;
    double down = std::floor(v);
    double rest = v - down;
    bool up = rest > 0.5 || (rest == 0.5 && std::fmod(down, 2.0) != 0);
    double rounded = up ? down + 1 : down;
    return static_cast<std::int32_t>(std::clamp(rounded, double(kIntMin), double(kIntMax)));
}

}  // namespace sy
