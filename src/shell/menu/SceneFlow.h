// Small helpers for opening scenes from the menu.
#pragma once

#include <string>

namespace sy {

// Whether the scene can be opened: it is in the build list and its file is in the asset folder.
// Used where a load must not start half-way (the finger modes turn the screen before loading).
bool sceneAvailable(const std::string& name);

}  // namespace sy
