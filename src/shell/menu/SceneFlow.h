// Small helpers for opening scenes from the menu.
#pragma once

#include <string>

namespace sy {

// Whether the scene can be opened: it is in the build list and its file is in the asset folder.
// Used where a load must not start half-way (the finger modes turn the screen before loading).
bool sceneAvailable(const std::string& name);

// Asks for the scene; when it cannot open, the player is told on screen as well as in the log,
// so a button never seems dead. The request is made either way (it logs the failure and the
// run's report lists it).
void openScene(const std::string& name);
// The line shown when a scene cannot open.
std::string cannotOpenNotice(const std::string& name);

}  // namespace sy
