#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.h"

using namespace sy;

namespace {

struct Ticker : Behaviour {
    std::vector<std::string> steps;
    int calls = 0;
    Routine run() {
        steps.push_back("begin");
        co_await waitSeconds(1.0);
        steps.push_back("after 1s");
        co_await nextFrame();
        steps.push_back("next frame");
        co_await endOfFrame();
        steps.push_back("end of frame");
    }
    void count() { ++calls; }

    // Writes only to `log`, which outlives the behaviour, so a test sees whether the routine
    // resumed and when its frame went away without touching a destroyed behaviour.
    using Log = std::shared_ptr<std::vector<std::string>>;
    static Routine watched(Log log) {
        struct Released {
            Log log;
            ~Released() { log->push_back("released"); }
        } released{log};
        log->push_back("begin");
        co_await waitSeconds(1.0);
        log->push_back("resumed");
    }
};

// Logs a name once its wait is over: a wait for seconds, or for the next frame when negative.
Routine waitThen(std::shared_ptr<std::vector<std::string>> log, std::string name, double seconds) {
    if (seconds < 0) co_await nextFrame();
    else co_await waitSeconds(seconds);
    log->push_back(name);
}

// On its first update starts a wait of no time: it must not end in that same frame.
struct LateStarter : Behaviour {
    std::shared_ptr<std::vector<std::string>> log = std::make_shared<std::vector<std::string>>();
    bool started = false;
    void onUpdate() override {
        if (started) return;
        started = true;
        startRoutine(waitThen(log, "no time", 0));
    }
};

struct RoutineTest : ::testing::Test {
    Engine engine;
    Ticker& ticker = engine.createObject("t").add<Ticker>();
    void frames(int n, float dt = 0.1f) {
        for (int i = 0; i < n; ++i) engine.frame(dt);
    }
};

TEST_F(RoutineTest, RunsToFirstWaitAtOnceThenFollowsGameTime) {
    ticker.startRoutine(ticker.run());
    EXPECT_EQ(ticker.steps, (std::vector<std::string>{"begin"}));
    frames(9);
    EXPECT_EQ(ticker.steps.size(), 1u);
    frames(1);
    EXPECT_EQ(ticker.steps.size(), 2u);
    frames(1);
    EXPECT_EQ(ticker.steps, (std::vector<std::string>{"begin", "after 1s", "next frame", "end of frame"}));
    EXPECT_EQ(ticker.runningRoutines(), 0);
}

TEST_F(RoutineTest, WaitsEndingInOneFrameResumeInTheOrderTheyBegan) {
    auto log = std::make_shared<std::vector<std::string>>();
    // Begun in this order; all but E are over by the first frame's end (0.5 s), whatever their
    // lengths, so they resume in the order they began, not the order they ran out.
    const std::pair<const char*, double> waits[] = {{"A", 0.3}, {"B", 0.1}, {"C", -1}, {"D", 0.2},
                                                    {"E", 0.7}, {"F", 0.0}, {"G", 0.5}};
    for (auto& [name, seconds] : waits) ticker.startRoutine(waitThen(log, name, seconds));
    engine.frame(0.5f);
    EXPECT_EQ(*log, (std::vector<std::string>{"A", "B", "C", "D", "F", "G"}));
    engine.frame(0.5f);
    EXPECT_EQ(log->back(), "E");

    auto& late = engine.createObject("late").add<LateStarter>();
    engine.frame(0.5f);
    EXPECT_TRUE(late.log->empty()) << "a wait begun in an update does not end in its frame";
    engine.frame(0.5f);
    EXPECT_EQ(*late.log, (std::vector<std::string>{"no time"}));
}

TEST_F(RoutineTest, StandStillAtTimeScaleZero) {
    ticker.startRoutine(ticker.run());
    ticker.invoke(&Ticker::count, 0.5f);
    engine.clock().timeScale = 0;
    frames(100);
    EXPECT_EQ(ticker.steps.size(), 1u);
    EXPECT_EQ(ticker.calls, 0);
    engine.clock().timeScale = 1;
    frames(10);
    EXPECT_EQ(ticker.steps.size(), 2u);
    EXPECT_EQ(ticker.calls, 1);
}

TEST_F(RoutineTest, StopWhenObjectSwitchesOffButNotWhenBehaviourIsDisabled) {
    ticker.startRoutine(ticker.run());
    ticker.setEnabled(false);
    frames(10);
    EXPECT_EQ(ticker.steps.size(), 2u) << "a disabled behaviour's routines keep running";
    ticker.setEnabled(true);

    ticker.startRoutine(ticker.run());
    ticker.object().setActive(false);
    EXPECT_EQ(ticker.runningRoutines(), 0);
    ticker.object().setActive(true);
    frames(20);
    EXPECT_EQ(std::count(ticker.steps.begin(), ticker.steps.end(), "after 1s"), 1);
}

TEST_F(RoutineTest, DelayedCallsOutliveSwitchingOffButNotDestroy) {
    ticker.invoke(&Ticker::count, 0.5f);
    ticker.object().setActive(false);
    frames(6);
    EXPECT_EQ(ticker.calls, 1) << "delayed calls fire while the object is switched off";

    ticker.object().setActive(true);
    ticker.invoke(&Ticker::count, 0.5f);
    Ref<Ticker> ref(&ticker);
    destroy(ticker.object());
    frames(10);
    EXPECT_FALSE(ref);
}

TEST_F(RoutineTest, IdenticalDelayedCallsAreMerged) {
    engine.clock().timeScale = 0;
    // A rule that schedules every frame while paused: same target, operation and due time.
    for (int i = 0; i < 50; ++i) {
        ticker.invoke(&Ticker::count, 1.0f);
        engine.frame(0.1f);
    }
    engine.clock().timeScale = 1;
    frames(11);
    EXPECT_EQ(ticker.calls, 1);
}

TEST_F(RoutineTest, DestroyedOwnerReleasesTheRoutine) {
    auto log = std::make_shared<std::vector<std::string>>();
    ticker.startRoutine(Ticker::watched(log));
    destroy(ticker.object());
    frames(20);
    EXPECT_EQ(*log, (std::vector<std::string>{"begin", "released"})) << "freed with its owner, never resumed";
}

}  // namespace
