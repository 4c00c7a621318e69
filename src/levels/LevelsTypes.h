// Registers every behaviour of the puzzle levels with the type registry, so scene and template
// files can name them. The app calls it at start-up; tests call it too.
#pragma once

namespace sy {
void registerLevelsTypes();
}
