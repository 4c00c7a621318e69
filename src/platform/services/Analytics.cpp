/*
 * Appends events as JSON lines to a file that is opened and closed again for each one, so no
 * handle is held between calls. Without a path, logEvent returns before building anything.
 */
#include "platform/services/Analytics.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/core/Log.h"

namespace sy {

void Analytics::setDataFolder(const std::filesystem::path& folder) {
    file_ = folder.empty() ? std::filesystem::path() : folder / "analytics.jsonl";
}

void Analytics::logEvent(std::string_view name) {
    if (file_.empty()) return;
    nlohmann::ordered_json event;
    event["event"] = std::string(name);
    event["time"] = static_cast<long long>(std::time(nullptr));
    // Names come from scene names; invalid UTF-8 is replaced rather than refused.
    std::string line = event.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";

    std::FILE* out = std::fopen(file_.c_str(), "a");
    bool ok = out && std::fwrite(line.data(), 1, line.size(), out) == line.size();
    // Saved now, because fclose may overwrite errno.
    int fault = errno;
    // Buffered bytes may be written only at fclose, so its failure counts too, without replacing
    // an earlier fault.
    if (out && std::fclose(out) != 0 && ok) {
        ok = false;
        fault = errno;
    }
    if (!ok) log::error("analytics: cannot append to ", file_, ": ", std::strerror(fault));
}

Analytics& analytics() {
    static Analytics instance;
    return instance;
}

}  // namespace sy
