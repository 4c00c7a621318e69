#include "platform/core/Engine.h"

#include <algorithm>
#include <cstring>

#include "platform/core/Assets.h"
#include "platform/core/BuildList.h"
#include "platform/core/EngineSystem.h"
#include "platform/core/HeapPages.h"
#include "platform/core/Log.h"
#include "platform/core/Reflect.h"

namespace sy {
namespace {
Engine* gCurrent = nullptr;
}

// Behaviours that get a per-frame hook, kept in creation order. Removal leaves a hole that is
// compacted after the walk; additions during a walk wait for the next one. Each item's sequence
// number is kept beside it (for holes too), so that an item is found by a binary search that
// reads no behaviour: destroying an object asks every list for each of its behaviours, and a
// scan of the whole list for each (most of them never in it) grew with the world.
struct Engine::HookList {
    std::vector<Behaviour*> items;
    std::vector<uint64_t> seqs;  // items[i]'s sequence, ascending
    std::vector<Behaviour*> pending;
    bool walking = false;
    size_t holes = 0;

    // Where b is, or items.size().
    size_t find(const Behaviour* b) const {
        const uint64_t s = b->sequence();
        for (size_t i = size_t(std::lower_bound(seqs.begin(), seqs.end(), s) - seqs.begin()); i < seqs.size() && seqs[i] == s; ++i)
            if (items[i] == b) return i;
        return items.size();
    }
    void add(Behaviour* b) {
        if (walking) {
            pending.push_back(b);
            return;
        }
        if (find(b) != items.size()) return;
        if (holes) compact();
        const auto at = std::lower_bound(seqs.begin(), seqs.end(), b->sequence());
        items.insert(items.begin() + (at - seqs.begin()), b);
        seqs.insert(at, b->sequence());
    }
    void remove(Behaviour* b) {
        std::erase(pending, b);
        if (const size_t i = find(b); i != items.size()) {
            items[i] = nullptr;
            ++holes;
        }
    }
    void compact() {
        size_t kept = 0;
        for (size_t i = 0; i < items.size(); ++i)
            if (items[i]) items[kept] = items[i], seqs[kept] = seqs[i], ++kept;
        items.resize(kept);
        seqs.resize(kept);
        holes = 0;
    }
    void flush() {
        if (holes) compact();
        auto add_ = std::move(pending);
        pending.clear();
        for (auto* b : add_) add(b);
    }
};

struct Engine::DelayedCall {
    Ref<Behaviour> target;
    std::string key;
    double due;
    std::function<void(Behaviour&)> call;
};

struct Engine::DelayedDestroy {
    Ref<SceneObject> object;
    Ref<Behaviour> behaviour;
    double due;
};

Engine::Engine()
    : active_(std::make_unique<Scene>("Untitled", -1)),
      updates_(std::make_unique<HookList>()),
      lateUpdates_(std::make_unique<HookList>()) {
    // Before the first scene's objects are made (once per process).
    useLargeHeapPages();
    makeCurrent();
}

Engine::~Engine() {
    // Tear down scenes while still current so onDestroy hooks can reach the engine.
    if (gCurrent == this) unloadAll();
    active_.reset();
    persistent_.roots_.clear();
    if (gCurrent == this) gCurrent = nullptr;
}

void Engine::unloadAll() {
    makeCurrent();
    for (Scene* s : {active_.get(), &persistent_})
        for (size_t i = 0; i < s->rootCount(); ++i) {
            markDying(*s->root(i));
            finalizeObject(*s->root(i));
        }
    active_ = std::make_unique<Scene>("Untitled", -1);
    persistent_.roots_.clear();
}

Engine* Engine::current() { return gCurrent; }
void Engine::makeCurrent() { gCurrent = this; }

void Engine::addSystem(EngineSystem& s) { systems_.push_back(&s); }
void Engine::removeSystem(EngineSystem& s) { std::erase(systems_, &s); }

// --- the frame ---

void Engine::frame(float elapsed) {
    makeCurrent();
    if (!(elapsed >= 0)) elapsed = 0;  // also refuses NaN
    clock_.unscaledDeltaTime = elapsed;
    clock_.unscaledTime += elapsed;
    ++clock_.frameCount;

    if (suspended_) {
        clock_.deltaTime = 0;
        for (auto* s : systems_) s->onInput(*this);
        for (auto* s : systems_) s->onSuspendedFrame(*this);
        for (auto* s : systems_) s->onAfterUpdate(*this);
        for (auto* s : systems_) s->onRender(*this);
        for (auto* s : systems_) s->onEndOfFrame(*this);
        return;
    }

    clock_.deltaTime = elapsed * clock_.timeScale;
    clock_.time += clock_.deltaTime;

    runStarts();
    for (auto* s : systems_) s->onInput(*this);

    if (clock_.timeScale > 0) {
        physicsAccumulator_ += clock_.deltaTime;
        // At most a quarter second of steps per frame, so a stall does not spiral.
        int steps = 0;
        while (physicsAccumulator_ >= clock_.fixedDeltaTime - 1e-7 && steps < 13) {
            physicsAccumulator_ -= clock_.fixedDeltaTime;
            ++steps;
            for (auto* s : systems_) s->onFixedStep(*this, clock_.fixedDeltaTime);
        }
        if (steps == 13) physicsAccumulator_ = 0;
    }

    runUpdates(*updates_, &Behaviour::onUpdate);
    for (auto* s : systems_) s->onAfterUpdate(*this);
    runRoutines(WaitKind::Seconds);
    runDelayedCalls();
    runUpdates(*lateUpdates_, &Behaviour::onLateUpdate);

    sweepDestroys();
    // A background load finishes at the end of the frame after the one it was asked in.
    if (pendingLoad_ && (!pendingLoad_->background || pendingLoad_->requestedFrame + 1 < clock_.frameCount))
        performSceneLoad();

    for (auto* s : systems_) s->onRender(*this);
    runRoutines(WaitKind::EndOfFrame);
    for (auto* s : systems_) s->onEndOfFrame(*this);
}

void Engine::runStarts() {
    // Starts that queue more starts (onStart cloning objects) run in the same step.
    for (int round = 0; round < 64 && !pendingStarts_.empty(); ++round) {
        auto batch = std::move(pendingStarts_);
        pendingStarts_.clear();
        for (auto& ref : batch) {
            Behaviour* b = ref.get();
            if (!b) continue;
            b->startQueued_ = false;
            if (b->started_ || !b->enabledFired_) continue;  // re-queued when enabled again
            b->started_ = true;
            if (b->hasHook(hook::Start)) b->onStart();
            if (b->enabledFired_ && !b->dying()) {
                if (b->hasHook(hook::Update)) updates_->add(b);
                if (b->hasHook(hook::LateUpdate)) lateUpdates_->add(b);
            }
        }
    }
}

void Engine::runUpdates(HookList& list, void (Behaviour::*hookFn)()) {
    list.flush();
    list.walking = true;
    // Index loop: the list may gain holes while we walk it, never moves. The behaviours lie all
    // over the heap and most hooks are short, so the walk waits on memory: fetch the ones a few
    // places ahead (their first lines: the virtual table pointer and the fields a hook reads),
    // and let those that ask fetch what their hook reads behind those fields, in two stages.
    constexpr size_t kAhead = 16, kAheadReads = 10, kAheadTargets = 5;
    const size_t n = list.items.size();
    for (size_t i = 0; i < n; ++i) {
        if (i + kAhead < n)
            if (const char* ahead = reinterpret_cast<const char*>(list.items[i + kAhead]))
                for (int line = 0; line < 4; ++line) __builtin_prefetch(ahead + 64 * line);
        if (i + kAheadReads < n)
            if (const Behaviour* ahead = list.items[i + kAheadReads]; ahead && ahead->hasHook(hook::PrefetchUpdate))
                ahead->prefetchUpdate(0);
        if (i + kAheadTargets < n)
            if (const Behaviour* ahead = list.items[i + kAheadTargets]; ahead && ahead->hasHook(hook::PrefetchUpdate))
                ahead->prefetchUpdate(1);
        Behaviour* b = list.items[i];
        if (b) (b->*hookFn)();
    }
    list.walking = false;
    list.flush();
}

namespace {
// Heap order for timed waits: the soonest due at the front.
constexpr auto laterDue = [](const auto& a, const auto& b) { return a.due > b.due; };
}  // namespace

void Engine::scheduleRoutine(const std::shared_ptr<RoutineState>& s) {
    // A routine's wait kind stays as it is until it resumes, so it belongs to one pass.
    switch (s->wait) {
        case WaitKind::EndOfFrame: waitingEndOfFrame_.push_back(s); break;
        case WaitKind::Seconds:
            waitingTime_.push_back({s->due, waitOrder_++, s});
            std::push_heap(waitingTime_.begin(), waitingTime_.end(), laterDue);
            break;
        default: waitingFrame_.push_back({waitOrder_++, s}); break;
    }
}

void Engine::runRoutines(WaitKind kind) {
    // Resume what is due now; waits queued during this pass belong to a later one, and a wait
    // never ends in the frame it began.
    std::vector<std::shared_ptr<RoutineState>> due;
    if (kind == WaitKind::EndOfFrame) {
        std::erase_if(waitingEndOfFrame_, [&](const std::shared_ptr<RoutineState>& s) {
            if (s->finished) return true;
            if (s->wait != WaitKind::EndOfFrame || s->queuedFrame > clock_.frameCount) return false;
            due.push_back(s);
            return true;
        });
    } else {
        std::vector<FrameWait> ready;
        std::erase_if(waitingFrame_, [&](FrameWait& w) {
            if (w.state->finished) return true;
            if (w.state->wait != WaitKind::NextFrame || w.state->queuedFrame >= clock_.frameCount) return false;
            ready.push_back(std::move(w));
            return true;
        });
        // Time waits, soonest first, until one is not due yet. One begun this frame (a wait of no
        // time asked in an update) goes back for the next frame.
        std::vector<TimedWait> again;
        const double now = clock_.time + 1e-9;
        while (!waitingTime_.empty() && waitingTime_.front().due <= now) {
            std::pop_heap(waitingTime_.begin(), waitingTime_.end(), laterDue);
            TimedWait w = std::move(waitingTime_.back());
            waitingTime_.pop_back();
            if (w.state->finished) continue;
            if (w.state->wait != WaitKind::Seconds || w.state->queuedFrame >= clock_.frameCount) again.push_back(std::move(w));
            else ready.push_back({w.order, std::move(w.state)});
        }
        for (TimedWait& w : again) {
            waitingTime_.push_back(std::move(w));
            std::push_heap(waitingTime_.begin(), waitingTime_.end(), laterDue);
        }
        // Stopped routines wait in the heap until their time comes; sweep them out whenever the
        // heap has doubled since the last sweep, so starting and stopping long waits cannot pile up.
        if (waitingTime_.size() > 64 && waitingTime_.size() > 2 * waitingTimeKept_) {
            std::erase_if(waitingTime_, [](const TimedWait& w) { return w.state->finished; });
            std::make_heap(waitingTime_.begin(), waitingTime_.end(), laterDue);
            waitingTimeKept_ = waitingTime_.size();
        }
        std::sort(ready.begin(), ready.end(), [](const FrameWait& a, const FrameWait& b) { return a.order < b.order; });
        due.reserve(ready.size());
        for (FrameWait& w : ready) due.push_back(std::move(w.state));
    }
    for (auto& s : due) {
        if (s->finished || !s->handle) continue;
        s->wait = WaitKind::None;
        s->handle.resume();
        if (!s->finished && s->handle.done()) {
            s->finished = true;
            s->handle.destroy();
            s->handle = {};
            if (s->owner) std::erase_if(s->owner->routines_, [](auto& r) { return r->finished; });
        }
    }
}

void Engine::scheduleCall(Behaviour& target, std::string key, double due, std::function<void(Behaviour&)> call) {
    for (auto& c : calls_)
        if (c.target.get() == &target && c.key == key && c.due == due) return;  // merged
    calls_.push_back({Ref<Behaviour>(&target), std::move(key), due, std::move(call)});
}

void Engine::cancelCalls(const Behaviour& target, const std::string* key) {
    std::erase_if(calls_, [&](const DelayedCall& c) {
        return c.target.get() == &target && (!key || c.key == *key);
    });
}

void Engine::runDelayedCalls() {
    if (calls_.empty() && delayedDestroys_.empty()) return;
    const double now = clock_.time + 1e-9;
    // Stable order: by due time, then by the order they were asked for.
    std::vector<DelayedCall> due;
    std::erase_if(calls_, [&](DelayedCall& c) {
        if (!c.target) return true;
        if (c.due > now) return false;
        due.push_back(std::move(c));
        return true;
    });
    std::stable_sort(due.begin(), due.end(), [](auto& a, auto& b) { return a.due < b.due; });
    for (auto& c : due)
        if (Behaviour* b = c.target.get()) c.call(*b);

    std::vector<DelayedDestroy> doomed;
    std::erase_if(delayedDestroys_, [&](DelayedDestroy& d) {
        if (d.due > now) return false;
        doomed.push_back(std::move(d));
        return true;
    });
    for (auto& d : doomed) {
        if (SceneObject* o = d.object.get()) destroy(*o);
        if (Behaviour* b = d.behaviour.get()) destroy(*b);
    }
}

// --- activation ---

void Engine::activated(std::vector<Behaviour*>& list) {
    std::stable_sort(list.begin(), list.end(),
                     [](const Behaviour* a, const Behaviour* b) { return a->creationOrder_ < b->creationOrder_; });
    for (Behaviour* b : list) {
        if (b->dying() || !b->object_->activeInHierarchy()) continue;
        if (!b->created_) {
            b->created_ = true;
            if (b->hasHook(hook::Create)) b->onCreate();
        }
        if (b->enabled_ && !b->enabledFired_ && !b->dying() && b->object_->activeInHierarchy())
            behaviourEnabled(*b);
    }
}

void Engine::deactivated(std::vector<Behaviour*>& list) {
    for (Behaviour* b : list) {
        if (b->enabledFired_) behaviourDisabled(*b);
        b->stopAllRoutines();
    }
}

void Engine::behaviourEnabled(Behaviour& b) {
    if (b.enabledFired_) return;
    b.enabledFired_ = true;
    if (b.hasHook(hook::Enable)) b.onEnable();
    if (!b.enabledFired_ || b.dying()) return;  // onEnable switched it off again
    if (!b.started_) {
        if (!b.startQueued_) {
            b.startQueued_ = true;
            pendingStarts_.emplace_back(&b);
        }
    } else {
        if (b.hasHook(hook::Update)) updates_->add(&b);
        if (b.hasHook(hook::LateUpdate)) lateUpdates_->add(&b);
    }
}

void Engine::behaviourDisabled(Behaviour& b) {
    if (!b.enabledFired_) return;
    b.enabledFired_ = false;
    updates_->remove(&b);
    lateUpdates_->remove(&b);
    if (b.hasHook(hook::Disable)) b.onDisable();
}

void Engine::runCreationHooks(SceneObject& root) {
    std::vector<Behaviour*> on, off;
    const bool parentActive = root.parent_ ? root.parent_->activeInHierarchy_ : true;
    // Force a fresh evaluation of the whole subtree.
    root.visit([](SceneObject& o) { o.activeInHierarchy_ = false; });
    root.refreshActiveInHierarchy(parentActive, on, off);
    if (!on.empty()) activated(on);
}

// --- lifetime ---

void Engine::markDying(SceneObject& o) {
    o.life_.markDying();
    for (auto& b : o.behaviours_) {
        b->life_.markDying();
        updates_->remove(b.get());
        lateUpdates_->remove(b.get());
        b->stopAllRoutines();
    }
    for (auto& c : o.children_) markDying(*c);
}

void Engine::destroy(SceneObject& object, float delay) {
    if (object.dying()) return;
    if (delay > 0) {
        delayedDestroys_.push_back({Ref<SceneObject>(&object), {}, clock_.time + delay});
        return;
    }
    markDying(object);
    doomedObjects_.push_back(&object);
}

void Engine::destroy(Behaviour& b, float delay) {
    if (b.dying()) return;
    if (delay > 0) {
        delayedDestroys_.push_back({{}, Ref<Behaviour>(&b), clock_.time + delay});
        return;
    }
    b.life_.markDying();
    updates_->remove(&b);
    lateUpdates_->remove(&b);
    b.stopAllRoutines();
    doomedBehaviours_.push_back(&b);
}


// Runs the end-of-life hooks of a doomed tree, children first.
void Engine::finalizeObject(SceneObject& o) {
    for (size_t i = 0; i < o.children_.size(); ++i) finalizeObject(*o.children_[i]);
    for (auto& b : o.behaviours_) {
        if (b->enabledFired_) {
            b->enabledFired_ = false;
            if (b->hasHook(hook::Disable)) b->onDisable();
        }
        if (b->created_ && b->hasHook(hook::Destroy)) {
            b->created_ = false;
            b->onDestroy();
        }
        b->cancelAllInvokes();
    }
}

void Engine::sweepDestroys() {
    // Hooks run by the sweep may destroy more; keep going until nothing is left.
    for (int round = 0; round < 64 && (!doomedObjects_.empty() || !doomedBehaviours_.empty()); ++round) {
        auto behaviours = std::move(doomedBehaviours_);
        doomedBehaviours_.clear();
        for (Behaviour* b : behaviours) {
            if (b->object_->dying()) continue;  // goes with its object
            if (b->enabledFired_) {
                b->enabledFired_ = false;
                if (b->hasHook(hook::Disable)) b->onDisable();
            }
            if (b->created_ && b->hasHook(hook::Destroy)) b->onDestroy();
            cancelCalls(*b, nullptr);
            auto& list = b->object_->behaviours_;
            std::erase_if(list, [b](auto& p) { return p.get() == b; });
        }
        auto objects = std::move(doomedObjects_);
        doomedObjects_.clear();
        for (SceneObject* o : objects) finalizeObject(*o);
        for (SceneObject* o : objects) {
            std::unique_ptr<SceneObject> owned;
            if (o->parent_) owned = o->parent_->detachChild(*o);
            else if (o->scene_) owned = o->scene_->release(*o);
            // Dropping `owned` deletes the tree; behaviours' destructors run here.
        }
    }
}

void Engine::keepAcrossLoads(SceneObject& object) {
    SceneObject& top = object.root();
    if (top.scene_ == &persistent_ || !top.scene_) return;
    auto owned = top.scene_->release(top);
    if (owned) persistent_.adopt(std::move(owned));
}

SceneObject& Engine::createObject(std::string name, SceneObject* parent) {
    auto owned = std::make_unique<SceneObject>(std::move(name));
    SceneObject& ref = *owned;
    if (parent) {
        owned->parent_ = parent;
        owned->scene_ = parent->scene_;
        owned->dormant_ = parent->dormant_;
        parent->children_.push_back(std::move(owned));
    } else {
        active_->adopt(std::move(owned));
    }
    std::vector<Behaviour*> on, off;
    ref.refreshActiveInHierarchy(parent ? parent->activeInHierarchy_ : true, on, off);
    return ref;
}

SceneObject& Engine::instantiate(const SceneObject& source, SceneObject* parent) {
    SceneObject& copy = attachClone(source, parent);
    runCreationHooks(copy);
    return copy;
}

SceneObject& Engine::instantiate(const SceneObject& source, const Vec3& position, const Quat& rotation,
                                 SceneObject* parent) {
    SceneObject& copy = attachClone(source, parent);
    copy.setPosition(position);
    copy.setRotation(rotation);
    runCreationHooks(copy);
    return copy;
}

// A copy of `source` under `parent` (keeping its local values) or as a root of the active scene;
// no hooks have run on it yet.
SceneObject& Engine::attachClone(const SceneObject& source, SceneObject* parent) {
    std::unique_ptr<SceneObject> copy = cloneTree(source);
    copy->setName(source.name() + "(Clone)");
    SceneObject& ref = *copy;
    if (parent) SceneObjectAccess::attach(*parent, std::move(copy));
    else active_->adopt(std::move(copy));
    return ref;
}

// --- searches ---

SceneObject* Engine::findWithTag(std::string_view tag) const {
    SceneObject* found = nullptr;
    auto look = [&](const Scene& s) {
        for (size_t i = 0; i < s.rootCount() && !found; ++i)
            s.root(i)->visit([&](SceneObject& o) { if (!found && o.tag_ == tag) found = &o; }, false);
    };
    look(*active_);
    if (!found) look(persistent_);
    return found;
}

std::vector<SceneObject*> Engine::findAllWithTag(std::string_view tag) const {
    std::vector<SceneObject*> out;
    visitLive([&](SceneObject& o) { if (o.tag_ == tag) out.push_back(&o); }, false);
    return out;
}

SceneObject* Engine::findByName(std::string_view name) const {
    SceneObject* found = nullptr;
    visitLive([&](SceneObject& o) { if (!found && o.name_ == name) found = &o; }, false);
    return found;
}

std::vector<SceneObject*> dormantRoots(const Assets* assets) {
    return assets ? assets->dormantRoots() : std::vector<SceneObject*>{};
}

// --- scene loading ---

std::shared_ptr<SceneLoadRequest> Engine::loadScene(const std::string& name, bool background) {
    const int index = buildList_ ? buildList_->indexOf(name) : -1;
    return request(name, index, background);
}

std::shared_ptr<SceneLoadRequest> Engine::loadScene(int buildIndex, bool background) {
    const std::string name = buildList_ ? buildList_->nameAt(buildIndex) : std::string();
    auto r = request(name, name.empty() ? buildIndex : buildIndex, background);
    if (name.empty()) r->name = "#" + std::to_string(buildIndex);
    return r;
}

std::shared_ptr<SceneLoadRequest> Engine::request(const std::string& name, int index, bool background) {
    auto req = std::make_shared<SceneLoadRequest>();
    req->name = name;
    req->buildIndex = index;
    req->background = background;
    req->requestedFrame = clock_.frameCount;
    loads_.push_back(req);
    if (name.empty() || !buildList_ || buildList_->indexOf(name) < 0) {
        req->state = LoadState::Failed;
        req->error = "not in the build list";
        log::error("scene '", name.empty() ? req->name : name, "' is not in the build list");
        return req;
    }
    if (pendingLoad_ && pendingLoad_->state == LoadState::Pending) {
        // A later request in the same frame wins, as the last load asked for is the one shown.
        pendingLoad_->state = LoadState::Failed;
        pendingLoad_->error = "replaced by a later load";
    }
    pendingLoad_ = req;
    return req;
}

void Engine::performSceneLoad() {
    auto req = std::move(pendingLoad_);
    pendingLoad_.reset();
    if (req->state != LoadState::Pending) return;
    buildAndSwitch(*req, true);
}

bool Engine::loadSceneNow(const std::string& name) {
    auto req = std::make_shared<SceneLoadRequest>();
    req->name = name;
    req->buildIndex = buildList_ ? buildList_->indexOf(name) : -1;
    req->requestedFrame = clock_.frameCount;
    loads_.push_back(req);
    if (req->buildIndex < 0) {
        req->state = LoadState::Failed;
        req->error = "not in the build list";
        return false;
    }
    return buildAndSwitch(*req, false);
}

bool Engine::buildAndSwitch(SceneLoadRequest& req, bool logFailure) {
    if (!assets_) {
        req.state = LoadState::Failed;
        req.error = "no asset folder";
        if (logFailure) log::error("cannot load scene '", req.name, "': no asset folder");
        return false;
    }
    std::string error;
    // The new scene is built completely, with no hooks run, before the old one goes: a file
    // that fails to load leaves the game where it was.
    std::unique_ptr<Scene> next = assets_->buildScene(req.name, req.buildIndex, error);
    if (!next) {
        req.state = LoadState::Failed;
        req.error = error;
        if (logFailure) log::error(error);
        return false;
    }
    replaceScene(std::move(next));
    req.state = LoadState::Loaded;
    return true;
}

Scene& Engine::replaceScene(std::unique_ptr<Scene> next) {
    makeCurrent();
    for (auto* s : systems_) s->onSceneUnloading(*this, *active_);
    for (size_t i = 0; i < active_->rootCount(); ++i) {
        SceneObject& r = *active_->root(i);
        if (!r.dying()) markDying(r);
        finalizeObject(r);
    }
    sweepDestroys();
    active_ = std::move(next);
    clock_.sceneLoadTime = clock_.time;
    // A paused or slowed scene must not leak into the next (a win panel left through "next", the
    // sandbox's slow motion on the way to the menu).
    clock_.timeScale = 1;
    clock_.targetFrameRate = Clock::kDefaultFrameRate;
    // Creation hooks for the whole scene as one batch, so early types run first everywhere.
    std::vector<Behaviour*> on, off;
    for (size_t i = 0; i < active_->rootCount(); ++i) {
        SceneObject& r = *active_->root(i);
        r.visit([](SceneObject& o) { o.activeInHierarchy_ = false; });
        r.refreshActiveInHierarchy(true, on, off);
    }
    if (!on.empty()) activated(on);
    // Destroys asked for by creation hooks happen before the scene's first frame.
    sweepDestroys();
    for (auto* s : systems_) s->onSceneLoaded(*this, *active_);
    return *active_;
}

// --- free functions ---

Engine& engine() { return *Engine::current(); }
const Clock& time() { return Engine::current()->clock(); }
void destroy(SceneObject& object, float delay) { engine().destroy(object, delay); }
void destroy(Behaviour& behaviour, float delay) { engine().destroy(behaviour, delay); }
SceneObject& instantiate(const SceneObject& source, SceneObject* parent) { return engine().instantiate(source, parent); }
SceneObject& instantiate(const SceneObject& source, const Vec3& position, const Quat& rotation, SceneObject* parent) {
    return engine().instantiate(source, position, rotation, parent);
}
SceneObject& createObject(std::string name, SceneObject* parent) { return engine().createObject(std::move(name), parent); }

}  // namespace sy
