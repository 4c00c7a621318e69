/*
 * Hangs a crate from a hook on a chain of hinged links and checks what holds and what falls. The
 * fixture places both anchors, hands them to the chain and plays one frame, so the links exist
 * when a test body starts. From there each test plays frames, cuts or destroys links where it
 * needs to, and judges the result by hinge state, list size or position. Links are counted from
 * the hook downward, so a cut at an index leaves the lower indices hanging.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "PackageTestSupport.h"
#include "platform/packages/Chain.h"
#include "platform/packages/Link.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/RigidBody.h"

using namespace sy;

namespace {

// A chain from a fixed hook at (0, 5) down to a 1 kg crate hanging at (0, 2).
struct ChainTest : sy::test::PhysicsScene {
    SceneObject* hook = nullptr;
    SceneObject* crate = nullptr;
    Chain* chain = nullptr;

    void SetUp() override {
        PhysicsScene::SetUp();
        hook = &engine.createObject("Hook");
        hook->setPosition({0, 5, 0});
        crate = &engine.createObject("Crate");
        crate->setPosition({0, 2, 0});
        crate->add<RigidBody>();
        crate->add<BoxCollider>().setSize({0.6f, 0.6f});
        chain = &engine.createObject("Chain").add<Chain>();
        chain->startAnchor.reset(hook);
        chain->endAnchor.reset(crate);
        // The anchors are 3 units apart, so links of 0.3 give 3 / 0.3 = 10 links, the count the
        // tests below build on.
        chain->linkLength = 0.3f;
        steps(1);  // builds before the first frame
    }
    Vec2 at(SceneObject* o) const { return Vec2(o->position()); }
};

TEST_F(ChainTest, BuildsHingedLinksBetweenTheAnchors) {
    const auto links = chain->liveLinks();
    ASSERT_EQ(links.size(), 10u);
    EXPECT_EQ(links[0]->name(), "Link 0");
    EXPECT_EQ(links[0]->parent(), &chain->object());
    for (SceneObject* l : links) {
        ASSERT_NE(l->get<Link>(), nullptr);
        ASSERT_NE(l->get<Link>()->hinge(), nullptr);
        EXPECT_EQ(l->get<RigidBody>()->bodyType(), BodyType::Dynamic);
    }
    steps(100);
    for (SceneObject* l : links) EXPECT_TRUE(l->get<Link>()->hinge()->isConnected());
    // A link's position is its middle: half of 0.3 below the hook at 5 is 4.85.
    EXPECT_NEAR(at(links[0]).y, 4.85f, 0.1f) << "the first link hangs on the hook";
    EXPECT_NEAR(at(crate).y, 2.0f, 0.25f) << "the crate hangs on the chain";
}

TEST_F(ChainTest, CutAtALinkPartsTheChainThere) {
    steps(25);
    const auto links = chain->liveLinks();
    EXPECT_TRUE(cutChainAt(links[5]));
    steps(50);  // a second of falling
    // The hinge of link 5 is the one that held it to link 4, so links 0 to 4 keep theirs.
    EXPECT_FALSE(links[5]->get<Link>()->hinge()->isConnected());
    EXPECT_TRUE(links[5]->get<Link>()->isCut());
    // The middle of link 4 hangs at 5 - 4.5 * 0.3 = 3.65, which leaves some room for swinging
    // above the 3.3 limit.
    for (int i = 0; i < 5; ++i) EXPECT_GT(at(links[i]).y, 3.3f) << "link " << i << " stays on the hook";
    EXPECT_LT(at(crate).y, -1.5f) << "the crate falls with the links below the cut";
    EXPECT_GT(glm::length(at(links[5]) - at(links[4])), 1.0f) << "the chain parted between links 4 and 5";
    // The result says whether the object is a link of a chain, not whether this call changed
    // anything.
    EXPECT_TRUE(cutChainAt(links[5])) << "cutting again is harmless";
}

TEST_F(ChainTest, CutElsewhereLeavesTheChainAlone) {
    steps(25);
    // The cast gives all four entries one type; with a bare nullptr the list's element type could
    // not be deduced.
    for (SceneObject* o : {crate, hook, &chain->object(), static_cast<SceneObject*>(nullptr)})
        EXPECT_FALSE(cutChainAt(o));
    steps(50);
    for (SceneObject* l : chain->liveLinks()) EXPECT_TRUE(l->get<Link>()->hinge()->isConnected());
    EXPECT_NEAR(at(crate).y, 2.0f, 0.25f);
}

TEST_F(ChainTest, ASwipeRayFindsALinkToCut) {
    steps(25);
    // The ray crosses the chain at height 3.5, the seam between links 4 and 5, so the test accepts
    // whichever link is hit.
    auto hit = physics::raycast({-2, 3.5f}, {2, 3.5f});
    ASSERT_TRUE(hit);
    SceneObject& hitObject = hit->collider->object();
    ASSERT_NE(hitObject.get<Link>(), nullptr);
    EXPECT_TRUE(cutChainAt(&hitObject));
    steps(50);
    EXPECT_LT(at(crate).y, -1.0f);
}

TEST_F(ChainTest, DestroyedLinkLeavesTheList) {
    auto links = chain->liveLinks();
    destroy(*links[3]);
    steps(1);
    ASSERT_EQ(chain->links.size(), 9u);
    // The old pointer serves as an address to compare with and is not followed, as its object has
    // been destroyed.
    for (auto& l : chain->links) EXPECT_NE(l.get(), links[3]);
    destroy(chain->object());
    steps(1);  // links go with their chain without calling into it
}

}  // namespace
