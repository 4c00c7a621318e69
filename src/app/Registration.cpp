/*
 * Runs twelve registration functions in a fixed order, those of the platform before those of the
 * game, and remembers success in a static flag so that later calls return at once.
 */
#include "app/Game.h"
#include "app/demo/DemoTypes.h"
#include "finger/FingerTypes.h"
#include "levels/LevelsTypes.h"
#include "platform/audio/AudioTypes.h"
#include "platform/packages/PackageTypes.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/render/RenderTypes.h"
#include "platform/render/animation/AnimationTypes.h"
#include "platform/ui/UiTypes.h"
#include "ragdoll/RagdollTypes.h"
#include "sandbox/SandboxTypes.h"
#include "shell/ShellTypes.h"

namespace sy {

void registerAllTypes() {
    static bool done = false;
    // After a throw the flag is still false, so the next call starts again at the physics types.
    if (done) return;
    registerPhysicsTypes();
    registerRenderTypes();
    registerAnimationTypes();
    registerUiTypes();
    registerAudioTypes();
    registerPackageTypes();
    registerShellTypes();
    registerRagdollTypes();
    registerSandboxTypes();
    registerFingerTypes();
    registerLevelsTypes();
    registerDemoTypes();
    done = true;  // only after success: a RegistrationError is raised again on the next try
}

}  // namespace sy
