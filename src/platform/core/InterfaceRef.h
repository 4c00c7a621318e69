// Weak handles to behaviours seen through an interface they implement, and the scene search
// for one. Lower layers declare what they need from a higher one as a small abstract class (the
// ragdoll model's SandboxHub, say); the higher layer's behaviour inherits it next to Behaviour.
// Inheriting is the whole registration: the search finds every behaviour that implements the
// interface, and a call the interface does not declare fails to compile.
#pragma once

#include "platform/core/Ref.h"

namespace sy {

class Behaviour;

// The first behaviour on an active object of the active scene, then of the persistent set,
// for which `match` holds; dying objects and behaviours are skipped, as findFirst does.
Behaviour* findFirstBehaviour(bool (*match)(const Behaviour&));

template <class I>
class InterfaceRef {
public:
    InterfaceRef() = default;
    // Points at `owner` if it implements I, else reads as empty.
    explicit InterfaceRef(Behaviour* owner) { reset(owner); }

    void reset(Behaviour* owner = nullptr) {
        I* seen = owner ? dynamic_cast<I*>(owner) : nullptr;
        owner_.reset(seen ? owner : nullptr);
        seen_ = seen;
    }

    // The interface, or nullptr once its behaviour is dying or destroyed.
    I* get() const { return owner_ ? seen_ : nullptr; }
    I* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    Behaviour* owner() const { return owner_.get(); }

private:
    Ref<Behaviour> owner_;
    I* seen_ = nullptr;  // owner_ seen as I; meaningful only while owner_ is live
};

// The scene's first behaviour that implements I (see findFirstBehaviour), or an empty handle.
template <class I>
InterfaceRef<I> findImplementer() {
    return InterfaceRef<I>(
        findFirstBehaviour([](const Behaviour& b) { return dynamic_cast<const I*>(&b) != nullptr; }));
}

}  // namespace sy
