/*
 * Joins a behaviour to the current engine: changes of the enabled flag and delayed calls are
 * passed on to it, while the behaviour keeps its own list of routines. Each routine state is
 * shared, so the finished flag tells other holders that its coroutine is gone.
 */
#include "platform/core/Behaviour.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

namespace sy {

Behaviour::~Behaviour() { stopAllRoutines(); }

void Behaviour::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Before onCreate has run, or while the object is off, just the flag changes;
    // Engine::activated reads it later and fires onEnable if it is set.
    if (!object_ || !object_->activeInHierarchy() || !created_ || dying()) return;
    Engine* e = Engine::current();
    if (!e) return;
    if (enabled) e->behaviourEnabled(*this);
    else e->behaviourDisabled(*this);
}

bool Behaviour::isActiveAndEnabled() const {
    return enabled_ && !dying() && object_ && object_->activeInHierarchy();
}

void Behaviour::startRoutine(Routine routine) {
    auto state = routine.release();
    if (!state || !state->handle) return;
    if (!object_ || !object_->activeInHierarchy() || dying()) {
        log::error("routine not started: '", object_ ? object_->name() : std::string("?"), "' is not active");
        state->handle.destroy();
        state->finished = true;
        return;
    }
    state->owner = this;
    routines_.push_back(state);
    state->handle.resume();  // runs to its first wait
    if (state->handle.done() && !state->finished) {
        state->finished = true;
        state->handle.destroy();
        state->handle = {};
    }
    std::erase_if(routines_, [](auto& s) { return s->finished; });
}

void Behaviour::stopAllRoutines() {
    for (auto& s : routines_) {
        if (s->finished) continue;
        // The engine's wait queues may still hold this state; the flag makes them drop it instead
        // of resuming a destroyed coroutine.
        s->finished = true;
        if (s->handle) s->handle.destroy();
        s->handle = {};
    }
    routines_.clear();
}

int Behaviour::runningRoutines() const {
    int n = 0;
    for (auto& s : routines_) n += s->finished ? 0 : 1;
    return n;
}

void Behaviour::scheduleCall(Behaviour* target, std::string key, float delay, std::function<void(Behaviour&)> call) {
    Engine* e = Engine::current();
    if (!e || !target) return;
    // The due time is absolute: a delay of 0.5 asked at time 10 is due at 10.5. Equal requests
    // within one frame get equal due times, which lets the engine merge them.
    e->scheduleCall(*target, std::move(key), e->clock().time + static_cast<double>(delay), std::move(call));
}

void Behaviour::cancelCalls(const std::string& key) {
    if (Engine* e = Engine::current()) e->cancelCalls(*this, &key);
}

void Behaviour::cancelAllInvokes() {
    // A null key matches every waiting call of this behaviour.
    if (Engine* e = Engine::current()) e->cancelCalls(*this, nullptr);
}

}  // namespace sy
