// Hubs of the modules above the ragdoll model, as the ragdoll tests need them: they implement
// the ragdoll's hub interfaces and only record what reaches them.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "ragdoll/hubs/FingerModeHub.h"
#include "ragdoll/hubs/SandboxHub.h"

namespace sy::test {

struct StandInSandboxHub : Behaviour, SandboxHub {
    Ref<SceneObject> blood, sparks, blast;
    int deaths = 0;

    SceneObject* bloodTemplate() const override { return blood.get(); }
    SceneObject* sparksTemplate() const override { return sparks.get(); }
    SceneObject* blastTemplate() const override { return blast.get(); }
    void ragdollDied() override { ++deaths; }
};

struct StandInFingerModeHub : Behaviour, FingerModeHub {
    int deaths = 0;
    void fallingRagdollDied() override { ++deaths; }
};

struct StandInFallingPlayer : Behaviour, FallingPlayerMark {};

}  // namespace sy::test
