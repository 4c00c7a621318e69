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

// Owns one prepared statement.
struct Statement {
    sqlite3_stmt* handle = nullptr;
    Statement(sqlite3* db, const char* sql, std::string& fault) {
        if (sqlite3_prepare_v2(db, sql, -1, &handle, nullptr) != SQLITE_OK) fault = sqlite3_errmsg(db);
    }
    ~Statement() { sqlite3_finalize(handle); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
};

bool isBusy(int rc) {
    rc &= 0xff;
    return rc == SQLITE_BUSY || rc == SQLITE_LOCKED;
}

bool exec(sqlite3* db, const char* sql, std::string& fault) {
    char* message = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
    fault = message ? message : sqlite3_errmsg(db);
    sqlite3_free(message);
    return false;
}

// Runs a pragma that answers with one text row and returns that text ("" on failure).
std::string pragmaText(sqlite3* db, const char* sql, std::string& fault, bool& busy) {
    Statement st(db, sql, fault);
    if (!st.handle) return {};
    int rc = sqlite3_step(st.handle);
    if (rc == SQLITE_ROW) {
        auto text = reinterpret_cast<const char*>(sqlite3_column_text(st.handle, 0));
        return text ? text : "";
    }
    fault = sqlite3_errmsg(db);
    busy = isBusy(rc);
    return {};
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
    std::string fault;
    bool busy = false;
    if (tryOpen(fault, busy)) return;
    if (busy) {
        // Another program holds the file: it is not damaged, so leave it alone.
        log::error("settings: ", file_, " is locked by another program (", fault,
                   "); settings of this run are kept in memory only");
        file_.clear();
        return;
    }
    std::error_code ec;
    if (!std::filesystem::exists(file_, ec)) {
        log::error("settings: cannot create ", file_, ": ", fault,
                   "; settings of this run are kept in memory only");
        file_.clear();
        return;
    }
    log::error("settings: cannot read ", file_, ": ", fault);
    moveAside();
    if (file_.empty()) return;
    if (tryOpen(fault, busy)) return;
    log::error("settings: cannot create a fresh ", file_, ": ", fault,
               "; settings of this run are kept in memory only");
    file_.clear();
}

bool Settings::tryOpen(std::string& fault, bool& busy) {
    fault.clear();
    busy = false;
    int rc = sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_busy_timeout(db_, kBusyTimeoutMs);
        std::string check = pragmaText(db_, "PRAGMA quick_check", fault, busy);
        if (fault.empty() && check != "ok") {
            std::replace(check.begin(), check.end(), '\n', ' ');
            fault = "integrity check failed: " + check;
        }
        if (fault.empty()) {
            std::string mode = pragmaText(db_, "PRAGMA journal_mode=WAL", fault, busy);
            if (fault.empty() && mode != "wal")
                log::error("settings: ", file_, " cannot use a write-ahead journal (mode ", mode,
                           "); saves stay durable but slower");
        }
        if (fault.empty()) exec(db_, "PRAGMA synchronous=FULL", fault);
        if (fault.empty())
            exec(db_, "CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY NOT NULL, value)", fault);
        if (fault.empty()) loadRows(fault);
        if (fault.empty()) return true;
        busy = busy || isBusy(sqlite3_errcode(db_));
    } else {
        fault = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        busy = isBusy(rc);
    }
    if (db_) {
        // Closing would checkpoint the journal into a file we are about to set aside.
        sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        sqlite3_close(db_);
        db_ = nullptr;
    }
    values_.clear();
    return false;
}

void Settings::loadRows(std::string& fault) {
    Statement st(db_, "SELECT key, value FROM settings", fault);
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
    if (rc != SQLITE_DONE) fault = sqlite3_errmsg(db_);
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
