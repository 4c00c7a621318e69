// Registers the level mechanisms' behaviours (spikes, borders, doors and buttons, cutting and
// ropes, portals, paths and oscillators, the hint hand, wheels); registerLevelsTypes calls it.
#pragma once

namespace sy {
void registerMechanismTypes();
}
