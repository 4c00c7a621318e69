// Behaviours: the components that scene objects carry. Game code derives from Behaviour and
// overrides only the hooks it needs; the engine records which ones a type overrides when the
// behaviour is made, and never calls the others (no per-frame virtual call on idle types).
//
// Hook order in a frame: onStart (once, before the behaviour's first update), physics contacts
// and pointer hooks, onUpdate, UI events, routines and delayed calls, onLateUpdate, then
// deferred destroys (onDisable, onDestroy).
#pragma once

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace sy {

class SceneObject;
class Collider;
struct Contact;
struct TypeInfo;

namespace hook {
enum : uint32_t {
    Create = 1u << 0,
    Enable = 1u << 1,
    Disable = 1u << 2,
    Start = 1u << 3,
    Update = 1u << 4,
    LateUpdate = 1u << 5,
    ContactBegin = 1u << 6,
    TriggerEnter = 1u << 7,
    PointerDown = 1u << 8,
    PointerDrag = 1u << 9,
    PointerUp = 1u << 10,
    Destroy = 1u << 11,
    HierarchyChanged = 1u << 12,
    PrefetchUpdate = 1u << 13,
};
}

class Behaviour {
public:
    Behaviour() = default;
    Behaviour(const Behaviour&) = delete;
    Behaviour& operator=(const Behaviour&) = delete;
    virtual ~Behaviour();

    SceneObject& object() const { return *object_; }
    const Lifetime& lifetime() const { return life_; }
    // The registered type, or nullptr for a type made in code without registration.
    const TypeInfo* type() const { return type_; }

    bool enabled() const { return enabled_; }
    // Disabling stops this behaviour's hooks but not its routines (switching its object off does).
    void setEnabled(bool enabled);
    bool isActiveAndEnabled() const;
    bool dying() const { return life_.dying(); }

    // --- hooks; each runs only on objects active in the hierarchy ---
    // Once, the first time the object is active (even if this behaviour is disabled).
    virtual void onCreate() {}
    // Each time the behaviour becomes active and enabled; right after onCreate the first time.
    virtual void onEnable() {}
    // Each time it stops being active and enabled, and before onDestroy.
    virtual void onDisable() {}
    // Once, at the start of the first frame in which it is active and enabled.
    virtual void onStart() {}
    // Every frame after physics, in creation order, from the frame after onStart.
    virtual void onUpdate() {}
    // Every frame after the routines.
    virtual void onLateUpdate() {}
    // After the physics step in which a solid contact began; the data is transient.
    virtual void onContactBegin(const Contact&) {}
    // After the physics step in which another collider entered one of this object's triggers.
    virtual void onTriggerEnter(Collider& /*other*/) {}
    // The primary pointer went down on, is held after going down on, or was released after
    // going down on this object's collider.
    virtual void onPointerDown() {}
    virtual void onPointerDrag() {}
    virtual void onPointerUp() {}
    // When the object (or this behaviour) is destroyed, if onCreate ran.
    virtual void onDestroy() {}
    // Engine-internal: the object or an ancestor changed parent (physics re-homes colliders).
    virtual void onHierarchyChanged() {}
    // A hint, a few places ahead of this behaviour's onUpdate or onLateUpdate in the frame's
    // walk, for a hook that waits on memory elsewhere: at stage 0 fetch what the hook reads
    // through this behaviour's own fields (a handle's token), at stage 1, a few places later,
    // what lies behind those. Reads only; it must change nothing.
    virtual void prefetchUpdate(int /*stage*/) const {}

    // A type may declare `static constexpr int creationOrder = -100;` to have its onCreate and
    // onEnable run before those of other types created in the same batch (scene load, clone).
    static constexpr int creationOrder = 0;

    // --- routines and delayed calls (game time; they stand still at time scale 0) ---
    // Runs the routine at once up to its first wait. Routines stop when the object switches
    // off or is destroyed, not when only this behaviour is disabled.
    void startRoutine(Routine routine);
    void stopAllRoutines();
    int runningRoutines() const;

    // Calls fn after delay seconds of game time. A call with the same target, operation and
    // due time as one already waiting is merged with it. Delayed calls keep waiting while the
    // object is switched off (and fire then); they are dropped when the behaviour is destroyed.
    template <class T>
    void invoke(void (T::*fn)(), float delay) {
        static_assert(std::is_base_of_v<Behaviour, T>);
        scheduleCall(static_cast<T*>(this), operationKey(fn), delay, [fn](Behaviour& b) { (static_cast<T&>(b).*fn)(); });
    }
    template <class T>
    void cancelInvoke(void (T::*fn)()) { cancelCalls(operationKey(fn)); }
    void cancelAllInvokes();

    uint32_t hookMask() const { return hooks_; }
    bool hasHook(uint32_t h) const { return (hooks_ & h) != 0; }
    uint64_t sequence() const { return seq_; }
    int creationPriority() const { return creationOrder_; }

private:
    friend class SceneObject;
    friend class Engine;
    friend struct BehaviourAccess;

    template <class F>
    static std::string operationKey(F fn) {
        std::string key(sizeof(fn), '\0');
        std::memcpy(key.data(), &fn, sizeof(fn));
        return key;
    }
    void scheduleCall(Behaviour* target, std::string key, float delay, std::function<void(Behaviour&)> call);
    void cancelCalls(const std::string& key);

    SceneObject* object_ = nullptr;
    const TypeInfo* type_ = nullptr;
    Lifetime life_;
    uint64_t seq_ = 0;
    uint32_t hooks_ = 0;
    int creationOrder_ = 0;
    bool enabled_ = true;
    bool created_ = false;     // onCreate ran
    bool enabledFired_ = false;  // onEnable ran without a matching onDisable
    bool started_ = false;
    bool startQueued_ = false;
    std::vector<std::shared_ptr<RoutineState>> routines_;
};

template <class Sig>
using BehaviourMember = Sig Behaviour::*;

// Which hooks T overrides, found at compile time by the type of &T::hook.
template <class T>
constexpr uint32_t hookMaskOf() {
    uint32_t m = 0;
#define SY_HOOK_BIT(fn, bit, sig) \
    if constexpr (!std::is_same_v<decltype(&T::fn), BehaviourMember<sig>>) m |= bit;
    SY_HOOK_BIT(onCreate, hook::Create, void())
    SY_HOOK_BIT(onEnable, hook::Enable, void())
    SY_HOOK_BIT(onDisable, hook::Disable, void())
    SY_HOOK_BIT(onStart, hook::Start, void())
    SY_HOOK_BIT(onUpdate, hook::Update, void())
    SY_HOOK_BIT(onLateUpdate, hook::LateUpdate, void())
    SY_HOOK_BIT(onContactBegin, hook::ContactBegin, void(const Contact&))
    SY_HOOK_BIT(onTriggerEnter, hook::TriggerEnter, void(Collider&))
    SY_HOOK_BIT(onPointerDown, hook::PointerDown, void())
    SY_HOOK_BIT(onPointerDrag, hook::PointerDrag, void())
    SY_HOOK_BIT(onPointerUp, hook::PointerUp, void())
    SY_HOOK_BIT(onDestroy, hook::Destroy, void())
    SY_HOOK_BIT(onHierarchyChanged, hook::HierarchyChanged, void())
    SY_HOOK_BIT(prefetchUpdate, hook::PrefetchUpdate, void(int) const)
#undef SY_HOOK_BIT
    return m;
}

struct BehaviourAccess {
    static void init(Behaviour& b, uint32_t mask, int order) {
        b.hooks_ = mask;
        b.creationOrder_ = order;
    }
    static void setType(Behaviour& b, const TypeInfo* t) { b.type_ = t; }
};

// The registered description of C++ type T, once registerType<T> has run.
template <class T>
const TypeInfo*& registeredTypeOf() {
    static const TypeInfo* info = nullptr;
    return info;
}

// Makes a behaviour of type T with its hook mask, creation order and type filled in.
template <class T>
std::unique_ptr<T> makeBehaviour() {
    auto b = std::make_unique<T>();
    BehaviourAccess::init(*b, hookMaskOf<T>(), T::creationOrder);
    BehaviourAccess::setType(*b, registeredTypeOf<T>());
    return b;
}

}  // namespace sy
