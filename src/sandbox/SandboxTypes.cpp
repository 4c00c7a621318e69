#include "sandbox/SandboxTypes.h"

#include "platform/core/Reflect.h"
#include "sandbox/Manger.h"

namespace sy {

void registerSandboxTypes() { registerType<Manger>("Manger"); }

}  // namespace sy
