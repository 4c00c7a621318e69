// Where the player's files live: stored settings, analytics and screenshots.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace sy {

// The data folder: `overrideDir` (the --data-dir option) when given, otherwise
// $XDG_DATA_HOME/stickyard when that variable holds an absolute path, otherwise
// $HOME/.local/share/stickyard (the home from the password database when HOME is unset).
// Missing folders along the way are created with mode 0700; existing ones keep their mode.
// Returns nullopt, with the fault logged, when the folder cannot be created or is not a folder.
std::optional<std::filesystem::path> resolveDataFolder(const std::optional<std::string>& overrideDir);

// The player's pictures folder, where a desktop's screenshots go: $XDG_PICTURES_DIR when it is
// an absolute path, else the XDG_PICTURES_DIR line of $XDG_CONFIG_HOME/user-dirs.dirs (or
// ~/.config/user-dirs.dirs; "$HOME" in it is the home folder), else ~/Pictures: the first of
// them that exists, since nothing is created in the player's home; nullopt when none does.
std::optional<std::filesystem::path> picturesFolder();

}  // namespace sy
