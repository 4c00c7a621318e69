#include "platform/services/InstallPaths.h"

#include <algorithm>
#include <system_error>

namespace sy {
namespace fs = std::filesystem;

fs::path programFolder() {
    std::error_code ec;
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : self.parent_path();
}

std::optional<fs::path> installedDataFolder() {
    const fs::path bin = programFolder();
    if (bin.empty()) return std::nullopt;
    std::error_code ec;
    const fs::path share = bin.parent_path() / "share" / "stickyard";
    if (fs::is_directory(share / "assets", ec)) return share;
    return std::nullopt;
}

fs::path defaultAssetFolder() {
    if (const auto installed = installedDataFolder()) return *installed / "assets";
    // A program inside the build folder it was built in (the game, tests, benchmarks) plays the
    // source tree's content, so a changed asset shows without installing.
    std::error_code ec;
    const fs::path build = fs::weakly_canonical(STICKYARD_BUILD_DIR, ec);
    const fs::path bin = fs::weakly_canonical(programFolder(), ec);
    const auto [end, rest] = std::mismatch(build.begin(), build.end(), bin.begin(), bin.end());
    if (!build.empty() && end == build.end()) return STICKYARD_SOURCE_ASSETS;
    return {};
}

}  // namespace sy
