/*
 * Drives a real Engine frame by frame and compares the shared hook log with the exact sequence of
 * hooks expected. Recorder behaviours append to that log, so each test sets up objects, calls
 * frame() and reads back what ran and in what order. The tests pin down when creation, start,
 * update and destroy hooks fall within a frame, and what switching off, disabling, delayed
 * destruction and unloading do to them. Since the log outlives a test, the fixture empties it
 * before each one.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/EngineSystem.h"
#include "Recorder.h"

using namespace sy;
using sy::test::hookLog;
using sy::test::Recorder;

namespace {

struct LifecycleTest : ::testing::Test {
    Engine engine;
    // The log is one static list for the whole process, so lines from an earlier test would
    // otherwise break the exact comparisons.
    void SetUp() override { hookLog().clear(); }
    // Labels are set while the object is off, so its creation hooks already carry them.
    Recorder& make(const std::string& label, SceneObject* parent = nullptr) {
        auto& o = engine.createObject(label, parent);
        o.setActive(false);
        auto& r = o.add<Recorder>();
        r.label = label;
        o.setActive(true);
        return r;
    }
};

TEST_F(LifecycleTest, HooksRunInFrameOrderAndDestroyAtEndOfFrame) {
    Recorder& a = make("a");
    engine.frame(0.016f);
    engine.frame(0.016f);
    destroy(a.object());
    EXPECT_TRUE(a.dying());
    engine.frame(0.016f);
    // Frames one and two each give an update and a late update, with start only in the first. The
    // object is marked before frame three, which therefore brings just disable and destroy.
    EXPECT_EQ(hookLog(), (std::vector<std::string>{"a.create", "a.enable", "a.start", "a.update", "a.late",
                                                   "a.update", "a.late", "a.disable", "a.destroy"}));
}

struct Spawner : Behaviour {
    int updates = 0;
    void onUpdate() override {
        // The post-increment lets only the first update spawn; a child on each frame would add
        // more lines to the log.
        if (updates++ == 0) {
            auto& o = createObject("child");
            o.setActive(false);
            o.add<Recorder>().label = "spawned";
            o.setActive(true);
        }
    }
};

TEST_F(LifecycleTest, ObjectCreatedDuringUpdateStartsNextFrame) {
    engine.createObject("s").add<Spawner>();
    engine.frame(0.016f);  // the spawner starts, updates and spawns
    // The child's creation hooks run during the spawner's update, but its start, update and late
    // hooks wait for the next frame.
    EXPECT_EQ(hookLog(), (std::vector<std::string>{"spawned.create", "spawned.enable"}));
    engine.frame(0.016f);
    EXPECT_EQ(hookLog(), (std::vector<std::string>{"spawned.create", "spawned.enable", "spawned.start",
                                                   "spawned.update", "spawned.late"}));
}

struct SelfDestroyer : Behaviour {
    int after = 0;
    void onUpdate() override {
        destroy(object());
        ++after;  // the rest of this hook still runs
    }
};

// The destroyer is added before the recorder, so its update comes first and marks the object they
// share. Start has already run for both by then, which is why the peer logs a start but no update.
TEST_F(LifecycleTest, DestroyInsideHookIsDeferredAndGetsNoFurtherHooks) {
    auto& o = engine.createObject("x");
    o.setActive(false);
    auto& s = o.add<SelfDestroyer>();
    auto& r = o.add<Recorder>();
    r.label = "peer";
    o.setActive(true);
    // After the frames, o may no longer refer to a living object, so the checks go through this
    // weak reference and a lookup by name.
    Ref<SceneObject> ref(&o);
    engine.frame(0.016f);
    engine.frame(0.016f);
    EXPECT_FALSE(ref);
    EXPECT_EQ(engine.findByName("x"), nullptr);
    // The peer was marked in the same update pass before its own update: no update, no late.
    EXPECT_EQ(hookLog(), (std::vector<std::string>{"peer.create", "peer.enable", "peer.start", "peer.disable",
                                                   "peer.destroy"}));
    (void)s;
}

TEST_F(LifecycleTest, InactiveObjectGetsCreationHooksWhenFirstSwitchedOn) {
    auto& parent = engine.createObject("p");
    parent.setActive(false);
    auto& child = engine.createObject("c", &parent);
    // The child is itself switched on, but under an inactive parent its hooks are held back, even
    // across a frame.
    child.add<Recorder>().label = "c";
    engine.frame(0.016f);
    EXPECT_TRUE(hookLog().empty());
    parent.setActive(true);
    // Switching the parent on runs the held hooks at once, without a frame; start is absent
    // because no frame has followed.
    EXPECT_EQ(hookLog(), (std::vector<std::string>{"c.create", "c.enable"}));
    parent.setActive(false);
    EXPECT_EQ(hookLog().back(), "c.disable");
}

struct Early : Recorder {
    static constexpr int creationOrder = -100;
};

TEST_F(LifecycleTest, EarlyTypesRunCreationHooksFirstInABatch) {
    // The tree is built outside the engine, so no hook runs as behaviours are added. They all
    // become live together in replaceScene, which makes them one batch to be ordered.
    auto tree = std::make_unique<SceneObject>("root");
    auto& r = tree->addBehaviour(makeBehaviour<Recorder>());
    static_cast<Recorder&>(r).label = "late-type";
    // Added second on purpose: if the order of adding decided, the other behaviour would come
    // first in the log.
    auto& e = tree->addBehaviour(makeBehaviour<Early>());
    static_cast<Early&>(e).label = "early-type";
    auto scene = std::make_unique<Scene>("S", 0);
    scene->adopt(std::move(tree));
    engine.replaceScene(std::move(scene));
    // Stops the test before the indexing below could read past a short log.
    ASSERT_GE(hookLog().size(), 4u);
    EXPECT_EQ(hookLog()[0], "early-type.create");
    EXPECT_EQ(hookLog()[1], "early-type.enable");
    // Create and enable run as a pair for each behaviour; the batch does not run every create
    // before the first enable.
    EXPECT_EQ(hookLog()[2], "late-type.create");
}

TEST_F(LifecycleTest, DisablingABehaviourStopsItsHooksOnly) {
    Recorder& a = make("a");
    engine.frame(0.016f);
    a.setEnabled(false);
    engine.frame(0.016f);
    a.setEnabled(true);
    engine.frame(0.016f);
    // The middle frame leaves no line. Start is not repeated after the behaviour is enabled again.
    EXPECT_EQ(hookLog(), (std::vector<std::string>{"a.create", "a.enable", "a.start", "a.update", "a.late",
                                                   "a.disable", "a.enable", "a.update", "a.late"}));
}

// Behaviours leave the update walk and come back in any order (one destroyed object also
// carries a behaviour that was never in it): the walk keeps creation order.
TEST_F(LifecycleTest, UpdatesKeepCreationOrderThroughRemovalsAndReturns) {
    std::vector<Recorder*> r;
    for (int i = 0; i < 8; ++i) r.push_back(&make("r" + std::to_string(i)));
    // A plain Behaviour overrides no hook, so it never joins the update walk, yet it must be
    // handled when its object is destroyed.
    r[6]->object().add<Behaviour>();
    engine.frame(0.016f);
    r[5]->setEnabled(false);
    r[2]->setEnabled(false);
    destroy(r[6]->object());
    r[0]->setEnabled(false);
    engine.frame(0.016f);
    // They return as 5, 0, 2 after leaving as 5, 2, 0, so neither order matches the expected
    // creation order.
    r[5]->setEnabled(true);
    r[0]->setEnabled(true);
    r[2]->setEnabled(true);
    hookLog().clear();
    engine.frame(0.016f);
    std::vector<std::string> updated;
    for (const std::string& h : hookLog())
        if (h.ends_with(".update")) updated.push_back(h.substr(0, h.find('.')));
    EXPECT_EQ(updated, (std::vector<std::string>{"r0", "r1", "r2", "r3", "r4", "r5", "r7"}));
}

TEST_F(LifecycleTest, HooksNotOverriddenAreNotInTheMask) {
    struct OnlyUpdate : Behaviour {
        void onUpdate() override {}
    };
    EXPECT_EQ(hookMaskOf<OnlyUpdate>(), hook::Update);
    // The base class's own hooks set no bit; only an override in a derived type does.
    EXPECT_EQ(hookMaskOf<Behaviour>(), 0u);
}

TEST_F(LifecycleTest, WeakRefsReadEmptyOnceTargetIsDestroyed) {
    Recorder& a = make("a");
    Ref<Recorder> r(&a);
    Ref<SceneObject> o(&a.object());
    EXPECT_EQ(r.get(), &a);
    destroy(a.object());
    // The references read empty as soon as the target is marked, before the frame that runs its
    // last hooks.
    EXPECT_FALSE(r);
    EXPECT_FALSE(o);
    engine.frame(0.016f);
    EXPECT_FALSE(r);
    // Tells a reference whose target has gone from one that was never set.
    EXPECT_TRUE(r.wasSet());
}

TEST_F(LifecycleTest, DelayedDestroyCountsGameTime) {
    Recorder& a = make("a");
    Ref<SceneObject> o(&a.object());
    destroy(a.object(), 1.0f);
    engine.clock().timeScale = 0;
    // Ten seconds of frame time pass, but at scale 0 none of it counts towards the one-second
    // delay.
    for (int i = 0; i < 100; ++i) engine.frame(0.1f);
    EXPECT_TRUE(o);
    engine.clock().timeScale = 1;
    // Eleven frames give about 1.1 s of game time, a margin over the rounding in adding up 0.1f.
    for (int i = 0; i < 11; ++i) engine.frame(0.1f);
    EXPECT_FALSE(o);
}

// The app's shutdown: the scenes' last hooks run while the systems are still in the engine, then
// the systems leave an engine that is still alive and usable.
TEST_F(LifecycleTest, UnloadAllEndsBothScenesBeforeTheSystemsLeave) {
    // This local dies before the fixture's engine, so it has to be removed before the test body
    // ends.
    struct Counter : EngineSystem {
        int renders = 0;
        void onRender(Engine&) override { ++renders; }
    } system;
    engine.addSystem(system);
    Recorder& a = make("a");
    Recorder& kept = make("kept");
    engine.keepAcrossLoads(kept.object());
    Ref<SceneObject> o(&a.object());
    engine.frame(0.016f);
    hookLog().clear();

    engine.unloadAll();
    EXPECT_EQ(hookLog(), (std::vector<std::string>{"a.disable", "a.destroy", "kept.disable", "kept.destroy"}));
    EXPECT_FALSE(o);
    EXPECT_EQ(engine.activeScene().rootCount(), 0u);
    EXPECT_EQ(engine.persistentScene().rootCount(), 0u);

    engine.removeSystem(system);
    make("b");
    engine.frame(0.016f);
    // Only the frame before the unload rendered through this system; the frame after its removal
    // leaves the count at 1.
    EXPECT_EQ(system.renders, 1);
    EXPECT_EQ(hookLog().back(), "b.late");
}

}  // namespace
