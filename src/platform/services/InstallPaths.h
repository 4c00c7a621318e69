// Where the game's own files are: next to the program when it is installed (<prefix>/bin/stickyard
// reads <prefix>/share/stickyard), or the source tree's asset folder when it runs from the build
// folder it was built in. An installed game never reads a developer's source tree, and a build
// never needs installing to run.
#pragma once

#include <filesystem>
#include <optional>

namespace sy {

// The folder of the running program (empty when the system cannot tell).
std::filesystem::path programFolder();
// <prefix>/share/stickyard when the program is an installed one and that folder exists.
std::optional<std::filesystem::path> installedDataFolder();
// The asset folder to load by default: the installed one, else the source tree's for a program
// inside its build folder, else empty (nothing to load: the caller reports it).
std::filesystem::path defaultAssetFolder();

}  // namespace sy
