// Timed routines: C++20 coroutines owned by the behaviour that starts them.
//
//   Routine Fader::slide() {
//       co_await waitSeconds(1.5f);   // game time; stands still at time scale 0
//       co_await nextFrame();
//       co_await endOfFrame();        // after rendering, before the next frame
//   }
//   startRoutine(slide());
//
// A routine body must not outlive its owner: the engine destroys the coroutine frame when the
// owner's object switches off or is destroyed, so locals are released then too.
#pragma once

#include <coroutine>
#include <memory>

namespace sy {

class Behaviour;

enum class WaitKind { None, Seconds, NextFrame, EndOfFrame };

// Shared between the owner, the scheduler and the coroutine promise.
struct RoutineState {
    std::coroutine_handle<> handle;
    Behaviour* owner = nullptr;  // valid while !finished
    bool finished = false;       // ran to the end, threw, or was stopped
    WaitKind wait = WaitKind::None;
    double due = 0;              // game time at which a Seconds wait ends
    long long queuedFrame = 0;   // frame in which the wait began
};

class Routine {
public:
    struct promise_type {
        std::shared_ptr<RoutineState> state = std::make_shared<RoutineState>();
        Routine get_return_object() {
            state->handle = std::coroutine_handle<promise_type>::from_promise(*this);
            return Routine(state);
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };

    Routine() = default;
    explicit Routine(std::shared_ptr<RoutineState> s) : state_(std::move(s)) {}
    Routine(Routine&&) = default;
    Routine& operator=(Routine&&) = default;
    // A routine that was never started is destroyed with its handle.
    ~Routine();

    std::shared_ptr<RoutineState> release() { return std::move(state_); }

private:
    std::shared_ptr<RoutineState> state_;
};

struct RoutineWait {
    WaitKind kind;
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const;
    void await_resume() const noexcept {}
};

inline RoutineWait waitSeconds(double seconds) { return {WaitKind::Seconds, seconds}; }
inline RoutineWait nextFrame() { return {WaitKind::NextFrame, 0}; }
inline RoutineWait endOfFrame() { return {WaitKind::EndOfFrame, 0}; }

}  // namespace sy
