// Registers the finger modes' behaviour types with the type registry.
#pragma once

namespace sy {

void registerFingerTypes();

}  // namespace sy
