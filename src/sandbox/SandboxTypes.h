// Registers every behaviour of the sandbox with the type registry, so scene and template files
// can name them. Called once, from the app's registration.
#pragma once

namespace sy {
void registerSandboxTypes();
}
