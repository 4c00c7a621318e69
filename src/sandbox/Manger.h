// The sandbox manager's core: the one instance every sandbox behaviour reaches through
// `intence`, the effect templates that damage clones (blood, sparks, blast), and the
// ChangePlayer event that takes control away from the current main player. The ragdoll model
// reaches it as its SandboxHub: the effect templates, and a dead ragdoll's report, which
// takes control away from every body (ChangePlayerEvent).
//
// `intence` is written on creation, and the type asks for its creation hooks to run before
// those of other types in the same batch, so bodies loaded with the scene that subscribe to
// ChangePlayer from their own creation or start hooks always find the manager.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "ragdoll/hubs/SandboxHub.h"
#include "sandbox/CallbackList.h"
#include "sandbox/ControlPanels.h"

namespace sy {

template <class>
class TypeBuilder;

class Manger : public Behaviour, public SandboxHub {
public:
    static constexpr int creationOrder = -100;

    // The scene's manager; a static that outlives the scene and is overwritten by the next one.
    static inline Ref<Manger> intence;
    // The control panel, looked up before the first frame; may be empty.
    Ref<ControlPanels> uIForFreeToPlay;
    // Fired whenever control leaves the current main player.
    CallbackList ChangePlayer;
    Ref<SceneObject> MainPlayer;
    Ref<SceneObject> Blood;    // template: splash at each contact point of a hit on a ragdoll part
    Ref<SceneObject> Sparks;   // template: sparks at each contact point of a hit on a machine
    Ref<SceneObject> BlastFX;  // template: where a machine blows up

    static void reflect(TypeBuilder<Manger>& t);

    void onCreate() override;
    void onStart() override;

    // Hides the four control panels. Does nothing when the scene has no control panel.
    void UIOFF();
    // Takes control away from every body: fires ChangePlayer, then hides the panels. MainPlayer
    // keeps naming the body that lost control.
    void ChangePlayerEvent();

    // SandboxHub
    SceneObject* bloodTemplate() const override { return Blood.get(); }
    SceneObject* sparksTemplate() const override { return Sparks.get(); }
    SceneObject* blastTemplate() const override { return BlastFX.get(); }
    void ragdollDied() override { ChangePlayerEvent(); }
};

}  // namespace sy
