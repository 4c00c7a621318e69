// What the sandbox's ragdolls and machines need from the sandbox's hub (its manager): the effect
// templates their damage clones, and the report that a ragdoll's chest is worn through. The hub
// lives in a module above this one; it implements this interface, and the parts find it in the
// scene by this type (findImplementer<SandboxHub>() from platform/core/InterfaceRef.h).
#pragma once

namespace sy {

class SceneObject;

class SandboxHub {
public:
    // Effect templates; each may be null when the scene sets none.
    // Cloned at each contact point of a damaging hit on a sandbox ragdoll part.
    virtual SceneObject* bloodTemplate() const = 0;
    // Cloned at each contact point of a damaging hit on a machine.
    virtual SceneObject* sparksTemplate() const = 0;
    // Cloned where a machine blows up.
    virtual SceneObject* blastTemplate() const = 0;

    // A sandbox ragdoll's chest is worn through; the ragdoll switches itself off right after.
    // The hub takes control away from every body, whichever ragdoll died.
    virtual void ragdollDied() = 0;

protected:
    ~SandboxHub() = default;
};

}  // namespace sy
