#include "platform/services/Settings.h"

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <limits>
#include <system_error>

#include "platform/core/Log.h"

namespace sy {
namespace {

constexpr int kBusyTimeoutMs = 2000;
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

// Runs a pragma that answers with one text row and returns that text ("" on failure).
std::string pragmaText(sqlite3* db, const char* sql, Failure& failure) {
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

}  // namespace

Settings::Settings() = default;

Settings::Settings(std::filesystem::path file) : file_(std::move(file)) { open(); }

Settings::~Settings() {
    close();
    if (gInstalled == this) gInstalled = nullptr;
}

void Settings::open() {
    Failure failure = tryOpen();
    if (!failure) return;
    std::error_code ec;
    bool exists = std::filesystem::exists(file_, ec);
    if (!exists || !isBadFile(failure.code)) {
        log::error("settings: cannot use ", file_, ": ", failure.text,
                   "; the file is left as it is and settings of this run are kept in memory only");
        file_.clear();
        return;
    }
    log::error("settings: cannot read ", file_, ": ", failure.text);
    moveAside();
    if (file_.empty()) return;
    failure = tryOpen();
    if (!failure) return;
    log::error("settings: cannot create a fresh ", file_, ": ", failure.text,
               "; settings of this run are kept in memory only");
    file_.clear();
}

Failure Settings::tryOpen() {
    Failure failure;
    int rc = sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) failure.set(db_, rc);
    if (!failure) {
        sqlite3_busy_timeout(db_, kBusyTimeoutMs);
        std::string check = pragmaText(db_, "PRAGMA quick_check", failure);
        if (!failure && check != "ok") {
            std::replace(check.begin(), check.end(), '\n', ' ');
            failure.code = SQLITE_CORRUPT;
            failure.text = "integrity check failed: " + check;
        }
    }
    if (!failure) {
        std::string mode = pragmaText(db_, "PRAGMA journal_mode=WAL", failure);
        if (!failure && mode != "wal")
            log::error("settings: ", file_, " cannot use a write-ahead journal (mode ", mode,
                       "); saves stay durable but slower");
    }
    if (!failure) exec(db_, "PRAGMA synchronous=FULL", failure);
    if (!failure) exec(db_, "CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY NOT NULL, value)", failure);
    if (!failure) loadRows(failure);
    if (!failure) return failure;

    if (db_) {
        // Closing would checkpoint the journal into a file we may be about to set aside.
        sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        sqlite3_close(db_);
        db_ = nullptr;
    }
    values_.clear();
    return failure;
}

void Settings::loadRows(Failure& failure) {
    Statement st(db_, "SELECT key, value FROM settings", failure);
    if (!st.handle) return;
    int rc;
    while ((rc = sqlite3_step(st.handle)) == SQLITE_ROW) {
        auto keyText = reinterpret_cast<const char*>(sqlite3_column_text(st.handle, 0));
        std::string key(keyText ? keyText : "", sqlite3_column_bytes(st.handle, 0));
        switch (sqlite3_column_type(st.handle, 1)) {
            case SQLITE_INTEGER: {
                sqlite3_int64 v = sqlite3_column_int64(st.handle, 1);
                if (v < kIntMin || v > kIntMax) {
                    log::error("settings: ", file_, ": value of \"", key, "\" (", v,
                               ") is outside the 32-bit range; it reads as absent");
                    continue;
                }
                values_.insert_or_assign(std::move(key), static_cast<std::int32_t>(v));
                break;
            }
            case SQLITE_FLOAT:
                values_.insert_or_assign(std::move(key), static_cast<float>(sqlite3_column_double(st.handle, 1)));
                break;
            case SQLITE_TEXT: {
                auto text = reinterpret_cast<const char*>(sqlite3_column_text(st.handle, 1));
                values_.insert_or_assign(std::move(key), std::string(text, sqlite3_column_bytes(st.handle, 1)));
                break;
            }
            default:
                log::error("settings: ", file_, ": value of \"", key,
                           "\" is neither a number nor text; it reads as absent");
        }
    }
    if (rc != SQLITE_DONE) failure.set(db_, rc);
}

void Settings::moveAside() {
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
        return;
    }
    // A journal left beside a fresh file would be replayed into it, so it goes with its file.
    for (const char* journal : {"-wal", "-shm", "-journal"}) {
        fs::path from = withSuffix(file_, journal);
        if (fs::exists(from, ec)) fs::rename(from, withSuffix(target, journal), ec);
    }
    log::error("settings: kept the unreadable file as ", target,
               "; starting with default settings in a fresh ", file_);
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
        log::error("settings: refused to store NaN under \"", key, "\"");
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
    if (!db_) {
        pending_.clear();
        return true;
    }
    std::string fault;
    bool ok = exec(db_, "BEGIN IMMEDIATE", fault);
    if (ok) {
        Statement st(db_,
                     "INSERT INTO settings (key, value) VALUES (?1, ?2) "
                     "ON CONFLICT (key) DO UPDATE SET value = excluded.value",
                     fault);
        ok = st.handle != nullptr;
        for (auto it = pending_.begin(); ok && it != pending_.end(); ++it) {
            const SettingValue& value = values_.at(*it);
            sqlite3_bind_text(st.handle, 1, it->data(), static_cast<int>(it->size()), SQLITE_STATIC);
            if (const auto* i = std::get_if<std::int32_t>(&value))
                sqlite3_bind_int(st.handle, 2, *i);
            else if (const auto* f = std::get_if<float>(&value))
                sqlite3_bind_double(st.handle, 2, *f);
            else {
                const auto& s = std::get<std::string>(value);
                sqlite3_bind_text(st.handle, 2, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
            }
            ok = sqlite3_step(st.handle) == SQLITE_DONE;
            if (!ok) fault = sqlite3_errmsg(db_);
            sqlite3_reset(st.handle);
        }
        if (ok) ok = exec(db_, "COMMIT", fault);
        if (!ok) {
            std::string ignored;
            exec(db_, "ROLLBACK", ignored);
        }
    }
    if (!ok) {
        log::error("settings: could not save ", pending_.size(), " values to ", file_, ": ", fault);
        return false;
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
