/*
 * Checks how Manger announces a player change through its CallbackList and switches off the
 * control panels, and how a ParticleEffect ends itself. Subscriber ties a body to that list: it
 * finds the manager through Manger::intence in its creation hook, and its callback writes a label
 * into a vector that the test reads after ChangePlayerEvent.
 */
#include <string>
#include <vector>

#include "RagdollFixture.h"
#include "ragdoll/Manger.h"
#include "ragdoll/ParticleEffect.h"

using namespace sy;

namespace {

using Managers = test::RagdollTest;

// A body that subscribes to ChangePlayer from its creation hook, as walking ragdolls and cars do
// before their first frame, and unsubscribes when destroyed.
struct Subscriber : Behaviour {
    std::string label;
    std::vector<std::string>* out = nullptr;
    CallbackList::Handle handle = 0;
    bool foundManager = false;
    void onCreate() override {
        if (Manger* m = Manger::intence.get()) {
            foundManager = true;
            handle = m->ChangePlayer.add([this] {
                out->push_back(label);
                setEnabled(false);
            });
        }
    }
    // The callback holds a bare this, so it must leave the list before the body dies; the manager
    // is looked up again because it may already be gone.
    void onDestroy() override {
        if (Manger* m = Manger::intence.get()) m->ChangePlayer.remove(handle);
    }
};

TEST_F(Managers, RegistersBeforeSubscribersOfTheSameBatch) {
    std::vector<std::string> fired;
    // The subscribers come first in the tree, the manager last: it must still register first.
    auto scene = std::make_unique<Scene>("Main", -1);
    for (const char* name : {"a", "b"}) {
        auto body = std::make_unique<SceneObject>(name);
        auto& s = body->add<Subscriber>();
        s.label = name;
        s.out = &fired;
        scene->adopt(std::move(body));
    }
    auto mgr = std::make_unique<SceneObject>("Manger");
    mgr->add<Manger>();
    scene->adopt(std::move(mgr));
    engine.replaceScene(std::move(scene));

    Manger* m = Manger::intence.get();
    ASSERT_NE(m, nullptr);
    // Each subscriber looks for the manager just once, in onCreate, so two entries mean both found
    // it although they stand before it in the tree.
    EXPECT_EQ(m->ChangePlayer.size(), 2u);
    m->ChangePlayerEvent();
    EXPECT_EQ(fired, (std::vector<std::string>{"a", "b"}));  // in the order added
    EXPECT_FALSE(engine.findByName("a")->get<Subscriber>()->enabled());
}

TEST_F(Managers, EventSurvivesCallbacksThatRemoveThemselvesAndEmptyFires) {
    CallbackList list;
    list.fire();
    std::vector<int> seen;
    CallbackList::Handle second = 0;
    list.add([&] {
        seen.push_back(1);
        list.remove(second);  // removed before it runs: it does not run
    });
    second = list.add([&] { seen.push_back(2); });
    list.add([&] { seen.push_back(3); });
    list.fire();
    // In this second round the first callback removes a handle that is already gone, which must
    // not disturb 1 and 3.
    list.fire();
    EXPECT_EQ(seen, (std::vector<int>{1, 3, 1, 3}));
}

TEST_F(Managers, ChangePlayerEventWorksWithoutAControlPanel) {
    SceneObject& o = engine.createObject("Manger");
    auto& m = o.add<Manger>();
    frames(1);
    int fired = 0;
    m.ChangePlayer.add([&] { ++fired; });
    m.UIOFF();
    m.ChangePlayerEvent();
    EXPECT_EQ(fired, 1);
}

TEST_F(Managers, UIOFFHidesTheFourPanels) {
    SceneObject& panel = engine.createObject("Canvas");
    auto& p = panel.add<ControlPanels>();
    std::vector<SceneObject*> panels;
    for (const char* n : {"Regdoll", "Car", "Power", "Barrel"}) panels.push_back(&engine.createObject(n, &panel));
    p.RegdollControll.reset(panels[0]);
    p.CarControll.reset(panels[1]);
    p.SpicalPower.reset(panels[2]);
    p.BarrelMove.reset(panels[3]);
    auto& m = engine.createObject("Manger").add<Manger>();
    frames(1);
    // The test never sets this reference: the manager has found the panels by itself by the end of
    // the first frame.
    ASSERT_EQ(m.uIForFreeToPlay.get(), &p);
    m.ChangePlayerEvent();
    for (SceneObject* o : panels) EXPECT_FALSE(o->activeSelf());
    EXPECT_TRUE(panel.activeSelf());
}

TEST_F(Managers, EffectRemovesItselfOneSecondAfterTheFirstEnabling) {
    SceneObject& fx = engine.createObject("Blood");
    fx.add<ParticleEffect>();
    Ref<SceneObject> ref(&fx);
    frames(30, 0.02f);  // 0.6 s
    fx.setActive(false);
    fx.setActive(true);  // a second enabling does not push the end back
    frames(19, 0.02f);   // 0.98 s
    EXPECT_TRUE(ref);
    // 51 frames make 1.02 s since the first enabling; a clock restarted by the second one would
    // stand at only 0.42 s.
    frames(2, 0.02f);
    EXPECT_FALSE(ref);
}

}  // namespace
