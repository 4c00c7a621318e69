/*
 * Destroys routines that never ran, logs exceptions that escape a routine body and turns co_await
 * into a timed wait. A wait fills in the shared RoutineState before handing it to the engine.
 */
#include "platform/core/Routine.h"

#include <exception>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace sy {

void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        log::error("routine failed: ", e.what());
    } catch (...) {
        log::error("routine failed with an unknown exception");
    }
}

Routine::~Routine() {
    // Never started: nobody else owns the frame.
    if (state_ && state_->handle && !state_->owner) {
        state_->handle.destroy();
        state_->handle = {};
        state_->finished = true;
    }
}

void RoutineWait::await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
    auto& state = h.promise().state;
    state->wait = kind;
    Engine* e = Engine::current();
    if (!e) return;
    state->queuedFrame = e->clock().frameCount;
    // At game time 10, waitSeconds(1.5) gives due 11.5; without an engine the routine just stays
    // suspended.
    state->due = e->clock().time + seconds;
    e->scheduleRoutine(state);
}

}  // namespace sy
