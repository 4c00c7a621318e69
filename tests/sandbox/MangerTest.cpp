#include <string>
#include <vector>

#include "SandboxFixture.h"
#include "platform/physics/Contact.h"
#include "ragdoll/Damage.h"
#include "ragdoll/parts/FreeChestPart.h"
#include "sandbox/Manger.h"
#include "sandbox/UIForFreeToPlay.h"

using namespace sy;

namespace {

struct Managers : test::SandboxTest {
    // The control panel with its four panel objects, all shown.
    UIForFreeToPlay& controlPanel(std::vector<SceneObject*>& panels) {
        SceneObject& canvas = engine.createObject("Canvas");
        auto& p = canvas.add<UIForFreeToPlay>();
        for (const char* n : {"Regdoll", "Car", "Power", "Barrel"}) panels.push_back(&engine.createObject(n, &canvas));
        p.RegdollControll.reset(panels[0]);
        p.CarControll.reset(panels[1]);
        p.SpicalPower.reset(panels[2]);
        p.BarrelMove.reset(panels[3]);
        return p;
    }
};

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
    std::vector<SceneObject*> panels;
    UIForFreeToPlay& p = controlPanel(panels);
    auto& m = engine.createObject("Manger").add<Manger>();
    frames(1);
    ASSERT_EQ(m.uIForFreeToPlay.get(), &p);
    m.ChangePlayerEvent();
    for (SceneObject* o : panels) EXPECT_FALSE(o->activeSelf());
    EXPECT_TRUE(p.object().activeSelf());
}

// The ragdoll model reaches the manager only through its hub interface: the blood it splashes
// and the death of a ragdoll whose chest is worn through.
TEST_F(Managers, ABystandersDeathTakesControlFromEveryBodyAndHidesThePanels) {
    std::vector<SceneObject*> panels;
    controlPanel(panels);
    auto& m = engine.createObject("Manger").add<Manger>();
    m.Blood.reset(&engine.createObject("Splash"));
    int fired = 0;
    m.ChangePlayer.add([&] { ++fired; });  // the main player's walking control
    SceneObject& bystander = engine.createObject("Ragdoll");
    auto& chest = engine.createObject("Chest", &bystander).add<FreeChestPart>();
    frames(1);

    SceneObject& knife = engine.createObject("Knife");
    knife.setTag("Enemy");
    knife.add<Damage>().DamgeValue = 150;  // a layer per hit
    Contact hit;
    hit.object = &knife;
    hit.points = {{0, 1}};
    chest.onContactBegin(hit);
    EXPECT_EQ(fired, 0);
    chest.onContactBegin(hit);
    EXPECT_EQ(fired, 1);
    for (SceneObject* o : panels) EXPECT_FALSE(o->activeSelf());
    EXPECT_FALSE(bystander.activeSelf());
    int splashes = 0;
    engine.visitLive([&](SceneObject& o) { splashes += o.name() == "Splash(Clone)" ? 1 : 0; }, true);
    EXPECT_EQ(splashes, 2);
}

}  // namespace
