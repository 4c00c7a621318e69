// Finding a behaviour by an interface it implements: the search covers what findFirst covers
// (active objects of the scene, then the persistent set, nothing dying), and the handle reads
// empty once the behaviour goes.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/InterfaceRef.h"

using namespace sy;

namespace {

class Greeter {
public:
    virtual int greeting() const = 0;

protected:
    ~Greeter() = default;
};

struct Host : Behaviour, Greeter {
    int value = 0;
    int greeting() const override { return value; }
};
struct Stranger : Behaviour {};

struct InterfaceSearch : ::testing::Test {
    Engine engine;
    void SetUp() override { engine.makeCurrent(); }
    Host& host(const std::string& name, int value, SceneObject* parent = nullptr) {
        Host& h = engine.createObject(name, parent).add<Host>();
        h.value = value;
        return h;
    }
};

TEST_F(InterfaceSearch, SkipsInactiveAndDyingObjectsAndOtherTypes) {
    EXPECT_FALSE(findImplementer<Greeter>());
    SceneObject& off = engine.createObject("Off");
    host("OffChild", 1, &off);
    off.setActive(false);
    engine.createObject("Other").add<Stranger>();
    Host& doomed = host("Doomed", 2);
    engine.destroy(doomed.object());  // marked now, swept at the end of the frame
    host("Live", 3);
    InterfaceRef<Greeter> found = findImplementer<Greeter>();
    ASSERT_TRUE(found);
    EXPECT_EQ(found->greeting(), 3);
    EXPECT_EQ(found.owner()->object().name(), "Live");
}

TEST_F(InterfaceSearch, LooksInThePersistentSetAfterTheScene) {
    Host& kept = host("Kept", 1);
    engine.keepAcrossLoads(kept.object());
    EXPECT_EQ(findImplementer<Greeter>()->greeting(), 1);
    host("InScene", 2);
    EXPECT_EQ(findImplementer<Greeter>()->greeting(), 2);
}

TEST_F(InterfaceSearch, HandleReadsEmptyOnceItsBehaviourGoesAndRefusesOtherTypes) {
    Host& h = host("Host", 5);
    InterfaceRef<Greeter> ref = findImplementer<Greeter>();
    engine.frame(0.02f);
    ASSERT_TRUE(ref);
    engine.destroy(h);
    EXPECT_FALSE(ref);
    EXPECT_EQ(ref.get(), nullptr);
    engine.frame(0.02f);
    EXPECT_FALSE(ref);

    Stranger& s = engine.createObject("Other").add<Stranger>();
    InterfaceRef<Greeter> wrong(&s);
    EXPECT_FALSE(wrong);
    EXPECT_EQ(wrong.owner(), nullptr);
}

}  // namespace
