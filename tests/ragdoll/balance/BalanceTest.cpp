// A figure that cannot get up gives up and sleeps, and tries again once it is moved: the sandbox
// figure's template in a real physics world, wedged lying under a low ceiling.
#include <vector>

#include "support/GameFixture.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/RigidBody.h"
#include "ragdoll/balance/Balance.h"

using namespace sy;

namespace {

struct KnockOut : test::GameTest {
    SceneObject* figure = nullptr;
    std::vector<RigidBody*> parts;
    std::vector<Balance*> balances;

    // Ground, a ceiling 1 unit above it, and a figure lying on its side in the gap between.
    void SetUp() override {
        GameTest::SetUp();
        if (HasFatalFailure()) return;
        SceneObject& ground = engine.createObject("Ground");
        ground.setPosition({0, -0.5f, 0});
        ground.add<BoxCollider>().setSize({60, 1});
        SceneObject& ceiling = engine.createObject("Ceiling");
        ceiling.setPosition({0, 1.25f, 0});
        ceiling.add<BoxCollider>().setSize({10, 0.5f});
        figure = &spawn("ragdoll/stickman_free", {0, 0.3f, 0});
        figure->setEulerAngles({0, 0, 90});
        figure->getAllInChildren(parts);
        figure->getAllInChildren(balances);
        ASSERT_EQ(parts.size(), 12u);
        ASSERT_EQ(balances.size(), 8u);
    }
    int asleep() const {
        int n = 0;
        for (RigidBody* rb : parts) n += rb->isAwake() ? 0 : 1;
        return n;
    }
    bool knockedOut() const {
        for (Balance* b : balances)
            if (!b->knockedOut()) return false;
        return true;
    }
    SceneObject& part(const std::string& name) { return *figure->findChild(name); }
};

// Pinned under the ceiling it pushes for a while (and stays awake doing so), then gives up as a
// whole and lies still: every part falls asleep and nothing of the figure's wakes it again.
TEST_F(KnockOut, AWedgedFigureGivesUpAndItsPartsSleep) {
    run(Balance::kGiveUpSeconds - 1);
    EXPECT_FALSE(knockedOut());
    EXPECT_EQ(asleep(), 0) << "a figure still trying to get up is awake";
    run(1.5);
    EXPECT_TRUE(knockedOut());
    run(3);
    EXPECT_EQ(asleep(), 12);
    run(5);
    EXPECT_EQ(asleep(), 12) << "something of ours woke a figure lying still";
    EXPECT_TRUE(knockedOut());
}

// Knocked out, it still reacts to a hit (the bodies wake and are pushed) without getting up;
// carried out into the open it tries again and stands. A slow shove along the ground is the heap
// settling, not a reason to try again.
TEST_F(KnockOut, AKnockedOutFigureReactsToHitsAndGetsUpOnceMovedIntoTheOpen) {
    run(Balance::kGiveUpSeconds + 4);
    ASSERT_EQ(asleep(), 12);
    // A rock rolled in along the ground from beyond its head.
    const float head = part("Head").position().x;
    SceneObject& rock = spawn("playground/rock", {head - 2, 0.35f, 0});
    rock.get<RigidBody>()->setVelocity({12, 0});
    frames(20);
    EXPECT_LT(asleep(), 12) << "a hit must wake the parts it reaches";
    EXPECT_TRUE(knockedOut()) << "a hit that does not move it out of the heap leaves it lying";

    run(3);
    EXPECT_TRUE(knockedOut()) << "the heap under it (the rock) only pushed it a little way";

    // Carried off as a drag does: placed, with no speed of its own.
    figure->setPosition(figure->position() + Vec3{12, 0.2f, 0});
    for (RigidBody* rb : parts) rb->setVelocity({0, 0});
    frames(2);
    EXPECT_FALSE(knockedOut());
    run(5);
    auto lean = [&](const char* name) {
        return std::fabs(std::remainder(part(name).get<RigidBody>()->rotation(), 360.0f));
    };
    EXPECT_LT(lean("Hips"), 15);
    EXPECT_LT(lean("Chest"), 15);
    EXPECT_GT(part("Head").position().y, part("Chest").position().y);
}

}  // namespace
