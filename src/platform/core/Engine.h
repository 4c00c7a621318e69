// The engine: owns the active scene and the persistent set, the clock, the hook lists, routines,
// delayed calls and deferred destroys, and runs one frame in a fixed order:
//
//   1 time  2 onStart  3 input (systems)  4 fixed physics steps (systems)  5 onUpdate
//   6 UI events (systems)  7 routines and delayed calls  8 onLateUpdate
//   9 deferred destroys, then a requested scene load  10 render, end-of-frame work
//
// One engine is current at a time (Engine::current()); game code reaches it through the free
// functions at the bottom of this header.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Scene.h"

namespace sy {

class EngineSystem;
class Assets;
class BuildList;

struct Clock {
    float deltaTime = 0;          // scaled frame time of the current frame
    float unscaledDeltaTime = 0;
    double time = 0;              // game time since start (scaled)
    double unscaledTime = 0;
    double sceneLoadTime = 0;     // game time at which the active scene was loaded
    float timeScale = 1;          // global within a scene; every scene load sets it back to 1
    float fixedDeltaTime = 0.02f;
    long long frameCount = 0;
    // Frames per second the windowed driver aims for; every scene load sets it back to the default.
    static constexpr int kDefaultFrameRate = 60;
    int targetFrameRate = kDefaultFrameRate;
};

enum class LoadState { Pending, Loaded, Failed };

// The outcome of a scene load request, for callers and the headless report.
struct SceneLoadRequest {
    std::string name;
    int buildIndex = -1;
    bool background = false;
    LoadState state = LoadState::Pending;
    std::string error;  // why it failed
    long long requestedFrame = 0;
};

class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine* current();
    void makeCurrent();

    // --- setup ---
    void setAssets(Assets* assets) { assets_ = assets; }
    Assets* assets() const { return assets_; }
    void setBuildList(const BuildList* list) { buildList_ = list; }
    const BuildList* buildList() const { return buildList_; }
    // Systems run in the order added; the engine does not own them.
    void addSystem(EngineSystem& system);
    void removeSystem(EngineSystem& system);

    // --- frames ---
    // Runs one frame of `elapsed` real seconds (scaled by the time scale for game time).
    void frame(float elapsed);
    Clock& clock() { return clock_; }
    const Clock& clock() const { return clock_; }
    // While suspended, frames only run the systems' input, UI and render steps: game time,
    // hooks, routines and physics stand still, whatever the time scale says.
    void setSuspended(bool suspended) { suspended_ = suspended; }
    bool suspended() const { return suspended_; }

    // --- scenes ---
    Scene& activeScene() { return *active_; }
    Scene& persistentScene() { return persistent_; }
    // Loads the scene at the end of this frame (background: at the end of a later frame),
    // replacing the active one; persistent objects stay. The new scene starts at time scale 1 and
    // the default frame rate (its creation hooks may change them). A name or index outside the
    // build list logs an error and changes nothing.
    std::shared_ptr<SceneLoadRequest> loadScene(const std::string& name, bool background = false);
    std::shared_ptr<SceneLoadRequest> loadScene(int buildIndex, bool background = false);
    // Loads at once (start-up and tests); returns false and keeps the old scene on failure,
    // leaving the message in loadHistory().back()->error for the caller to report.
    bool loadSceneNow(const std::string& name);
    const std::vector<std::shared_ptr<SceneLoadRequest>>& loadHistory() const { return loads_; }
    // Installs a scene built in code as the active scene, running its creation hooks.
    Scene& replaceScene(std::unique_ptr<Scene> scene);
    // Scene objects created by code go to the active scene.
    SceneObject& createObject(std::string name, SceneObject* parent = nullptr);

    // --- lifetime ---
    // Marks the object (and subtree) for destruction at the end of this frame, or after `delay`
    // seconds of game time. From the moment it is marked it gets no hooks and searches skip it.
    void destroy(SceneObject& object, float delay = 0);
    void destroy(Behaviour& behaviour, float delay = 0);
    // Moves a root object (or the root of the given object) to the persistent set.
    void keepAcrossLoads(SceneObject& object);
    // Tears down the active scene and the persistent set now (onDisable, onDestroy, then the
    // objects go), leaving an empty active scene; the destructor does the same. An owner whose
    // systems go before the engine calls it first, so the scenes' last hooks still reach them
    // and the systems can then leave a live engine. Not from inside a frame.
    void unloadAll();
    // Copies an object tree (a dormant template or a live object) into the active scene, under
    // `parent` if given. The copy's active part gets onCreate and onEnable at once.
    SceneObject& instantiate(const SceneObject& source, SceneObject* parent = nullptr);
    SceneObject& instantiate(const SceneObject& source, const Vec3& position, const Quat& rotation,
                             SceneObject* parent = nullptr);

    // --- searches (active objects of the active scene and the persistent set) ---
    template <class T>
    T* findFirst() const;
    template <class T>
    std::vector<T*> findAll() const;
    // Every loaded one: inactive objects and dormant templates too.
    template <class T>
    std::vector<T*> findAllLoaded() const;
    SceneObject* findWithTag(std::string_view tag) const;
    std::vector<SceneObject*> findAllWithTag(std::string_view tag) const;
    SceneObject* findByName(std::string_view name) const;

    template <class F>
    void visitLive(F&& f, bool includeInactive) const {
        active_->visit(f, includeInactive);
        persistent_.visit(f, includeInactive);
    }

    // --- engine internals used by SceneObject and Behaviour ---
    void activated(std::vector<Behaviour*>& behaviours);
    void deactivated(std::vector<Behaviour*>& behaviours);
    void behaviourEnabled(Behaviour& b);
    void behaviourDisabled(Behaviour& b);
    uint64_t nextSequence() { return ++sequence_; }
    void scheduleRoutine(const std::shared_ptr<RoutineState>& s);
    void scheduleCall(Behaviour& target, std::string key, double due, std::function<void(Behaviour&)> call);
    void cancelCalls(const Behaviour& target, const std::string* key);
    // Runs the creation hooks of a batch after a scene load or clone, in creation order.
    void runCreationHooks(SceneObject& root);

private:
    struct DelayedCall;
    struct DelayedDestroy;
    struct HookList;

    void runStarts();
    void runUpdates(HookList& list, void (Behaviour::*hook)());
    void runRoutines(WaitKind kind);
    void runDelayedCalls();
    void sweepDestroys();
    void performSceneLoad();
    void finalizeObject(SceneObject& object);
    void markDying(SceneObject& object);
    SceneObject& attachClone(const SceneObject& source, SceneObject* parent);
    std::shared_ptr<SceneLoadRequest> request(const std::string& name, int index, bool background);
    bool buildAndSwitch(SceneLoadRequest& req, bool logFailure);

    Clock clock_;
    Assets* assets_ = nullptr;
    const BuildList* buildList_ = nullptr;
    std::vector<EngineSystem*> systems_;
    std::unique_ptr<Scene> active_;
    Scene persistent_{"DontDestroyOnLoad", -1};
    bool suspended_ = false;
    uint64_t sequence_ = 0;
    double physicsAccumulator_ = 0;

    std::unique_ptr<HookList> updates_;
    std::unique_ptr<HookList> lateUpdates_;
    std::vector<Ref<Behaviour>> pendingStarts_;
    // Waiting routines. Those resumed after the updates resume in the order they began waiting,
    // whatever they wait for, so each wait carries its place in that order: the waits for the
    // next frame in a list, the waits for seconds in a heap by due time (soonest at the front),
    // so a frame looks only at those that are due. Those resumed at the end of the frame apart.
    struct TimedWait {
        double due;
        uint64_t order;
        std::shared_ptr<RoutineState> state;
    };
    struct FrameWait {
        uint64_t order;
        std::shared_ptr<RoutineState> state;
    };
    std::vector<FrameWait> waitingFrame_;
    std::vector<TimedWait> waitingTime_;
    size_t waitingTimeKept_ = 0;  // the heap's size after its last sweep of stopped routines
    uint64_t waitOrder_ = 0;
    std::vector<std::shared_ptr<RoutineState>> waitingEndOfFrame_;
    std::vector<DelayedCall> calls_;
    std::vector<DelayedDestroy> delayedDestroys_;
    std::vector<SceneObject*> doomedObjects_;
    std::vector<Behaviour*> doomedBehaviours_;
    std::vector<std::shared_ptr<SceneLoadRequest>> loads_;
    std::shared_ptr<SceneLoadRequest> pendingLoad_;
};

// --- free functions for game code, on the current engine ---
Engine& engine();
const Clock& time();
void destroy(SceneObject& object, float delay = 0);
void destroy(Behaviour& behaviour, float delay = 0);
SceneObject& instantiate(const SceneObject& source, SceneObject* parent = nullptr);
SceneObject& instantiate(const SceneObject& source, const Vec3& position, const Quat& rotation,
                         SceneObject* parent = nullptr);
SceneObject& createObject(std::string name, SceneObject* parent = nullptr);

// Registers `self` as the one live instance in `slot`: if another live instance is there, destroys
// self's object and returns false. With Persist::Yes the winner also survives scene loads: its
// object leaves the group a scene placed it in (keeping its world pose), so only it persists and
// the rest of the group still goes with the scene.
enum class Persist { No, Yes };
template <class T>
bool claimSingleInstance(Ref<T>& slot, T& self, Persist persist = Persist::No) {
    if (T* other = slot.get(); other && other != &self) {
        engine().destroy(self.object());
        return false;
    }
    slot.reset(&self);
    if (persist == Persist::Yes) {
        if (self.object().parent()) self.object().setParent(nullptr);
        engine().keepAcrossLoads(self.object());
    }
    return true;
}

template <class T>
T* Engine::findFirst() const {
    T* found = nullptr;
    auto look = [&](const Scene& s) {
        for (size_t i = 0; i < s.rootCount() && !found; ++i) found = s.root(i)->getInChildren<T>();
    };
    look(*active_);
    if (!found) look(persistent_);
    return found;
}

template <class T>
std::vector<T*> Engine::findAll() const {
    std::vector<T*> out;
    for (size_t i = 0; i < active_->rootCount(); ++i) active_->root(i)->getAllInChildren(out);
    for (size_t i = 0; i < persistent_.rootCount(); ++i) persistent_.root(i)->getAllInChildren(out);
    return out;
}

std::vector<SceneObject*> dormantRoots(const Assets* assets);

template <class T>
std::vector<T*> Engine::findAllLoaded() const {
    std::vector<T*> out;
    for (size_t i = 0; i < active_->rootCount(); ++i) active_->root(i)->getAllInChildren(out, true);
    for (size_t i = 0; i < persistent_.rootCount(); ++i) persistent_.root(i)->getAllInChildren(out, true);
    for (SceneObject* t : dormantRoots(assets_)) t->getAllInChildren(out, true);
    return out;
}

}  // namespace sy
