// Registers the game shell's behaviours (menu, carrier, skins, fader, utilities, advertising
// facade) with reflection so scene files can name them. The app calls it once at start-up;
// tests call it too (repeat calls do nothing new).
#pragma once

namespace sy {

void registerShellTypes();

}  // namespace sy
