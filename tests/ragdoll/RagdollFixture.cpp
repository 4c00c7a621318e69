/*
 * Gathers the type registrations into one call, which RagdollTest::SetUp makes before a test
 * creates its objects.
 */
#include "RagdollFixture.h"

#include "app/Game.h"
#include "platform/audio/AudioTypes.h"
#include "platform/render/RenderTypes.h"
#include "ragdoll/RagdollTypes.h"

namespace sy::test {

void registerEverything() {
    registerAllTypes();
    registerRenderTypes();
    registerAudioTypes();
    registerRagdollTypes();
}

}  // namespace sy::test
