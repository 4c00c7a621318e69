/*
 * Finds the folders for the player's files from the environment, falling back to the password
 * database for the home folder. resolveDataFolder picks one path, from the override or the default
 * base, and creates what is missing; picturesFolder only looks, and takes the first candidate that
 * is a folder. In the helpers an empty path means "not known", and callers test for it before use.
 */
#include "platform/services/DataFolder.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "platform/core/Log.h"

namespace sy {
namespace {

// An empty HOME counts as unset; the result is empty when the password database has no home
// either.
std::filesystem::path homeFolder() {
    const char* home = std::getenv("HOME");
    if (!home || !home[0]) {
        const passwd* entry = getpwuid(getuid());
        home = entry ? entry->pw_dir : nullptr;
    }
    return home && home[0] ? std::filesystem::path(home) : std::filesystem::path();
}

// The XDG_PICTURES_DIR="..." line of a user-dirs.dirs file; empty when there is none.
std::filesystem::path picturesFromUserDirs(const std::filesystem::path& home) {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    const std::filesystem::path file = (config && config[0] == '/' ? std::filesystem::path(config) : home / ".config") / "user-dirs.dirs";
    std::ifstream in(file);
    const std::string prefix = "XDG_PICTURES_DIR=\"";
    for (std::string line; std::getline(in, line);) {
        // The prefix ends in a quote, so a line holding just the prefix would take its opening
        // quote as the closing one. The size test rules that out and keeps the length below from
        // wrapping around.
        if (line.rfind(prefix, 0) != 0 || line.size() < prefix.size() + 1 || line.back() != '"') continue;
        std::string value = line.substr(prefix.size(), line.size() - prefix.size() - 1);
        // With home /home/ann, the value "$HOME/Pics" becomes /home/ann/Pics.
        if (value.rfind("$HOME", 0) == 0) {
            if (home.empty()) return {};
            value = home.string() + value.substr(5);
        }
        return value.size() > 0 && value[0] == '/' ? std::filesystem::path(value) : std::filesystem::path();
    }
    return {};
}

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
    // For /a/b this tries "/", "/a" and "/a/b" in turn; folders that exist make mkdir fail and are
    // accepted by the stat check.
    for (const auto& part : folder) {
        partial /= part;
        if (mkdir(partial.c_str(), 0700) == 0) continue;
        // Kept before stat can change errno, since mkdir's fault tells why the folder could not be
        // made.
        int fault = errno;
        struct stat info {};
        // stat follows symbolic links, so a link to a folder is accepted.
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

std::optional<std::filesystem::path> picturesFolder() {
    const std::filesystem::path home = homeFolder();
    std::filesystem::path candidates[3];
    if (const char* xdg = std::getenv("XDG_PICTURES_DIR"); xdg && xdg[0] == '/') candidates[0] = xdg;
    candidates[1] = picturesFromUserDirs(home);
    if (!home.empty()) candidates[2] = home / "Pictures";
    // Array order is the priority; unset candidates are empty and skipped. The error_code overload
    // makes an unreadable path count as absent instead of throwing.
    for (const auto& folder : candidates) {
        std::error_code ec;
        if (!folder.empty() && std::filesystem::is_directory(folder, ec)) return folder;
    }
    return std::nullopt;
}

}  // namespace sy
