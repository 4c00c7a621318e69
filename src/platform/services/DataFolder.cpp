#include "platform/services/DataFolder.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/core/Log.h"

namespace sy {
namespace {

std::filesystem::path defaultBase() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // Relative values are to be ignored, so a stray setting cannot put data under the cwd.
    if (xdg && xdg[0] == '/') return xdg;
    const char* home = std::getenv("HOME");
    if (!home || !home[0]) {
        const passwd* entry = getpwuid(getuid());
        home = entry ? entry->pw_dir : nullptr;
    }
    if (!home || !home[0]) return {};
    return std::filesystem::path(home) / ".local" / "share";
}

// mkdir -p with mode 0700 for every folder it makes. Returns 0 or the errno of the fault.
int makeFolders(const std::filesystem::path& folder) {
    std::filesystem::path partial;
    for (const auto& part : folder) {
        partial /= part;
        if (mkdir(partial.c_str(), 0700) == 0) continue;
        int fault = errno;
        struct stat info {};
        if (stat(partial.c_str(), &info) != 0) return fault;
        if (!S_ISDIR(info.st_mode)) return ENOTDIR;
    }
    return 0;
}

}  // namespace

std::optional<std::filesystem::path> resolveDataFolder(const std::optional<std::string>& overrideDir) {
    std::filesystem::path folder;
    if (overrideDir) {
        folder = *overrideDir;
        if (folder.empty()) {
            log::error("data folder: --data-dir was given an empty path");
            return std::nullopt;
        }
    } else {
        std::filesystem::path base = defaultBase();
        if (base.empty()) {
            log::error("data folder: neither XDG_DATA_HOME nor a home folder is known; use --data-dir");
            return std::nullopt;
        }
        folder = base / "stickyard";
    }
    if (int fault = makeFolders(folder)) {
        log::error("data folder: cannot use ", folder, ": ", std::strerror(fault));
        return std::nullopt;
    }
    return folder;
}

}  // namespace sy
