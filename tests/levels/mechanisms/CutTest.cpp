// The swipe cutter parting chains link by link, the segmented rope a knife removes whole, and
// the two-point rope that follows its anchor.
#include "MechanismsFixture.h"
#include "levels/mechanisms/CutMouse.h"
#include "levels/mechanisms/Intro31.h"
#include "levels/mechanisms/RopeScript.h"
#include "platform/packages/Chain.h"
#include "platform/packages/Link.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/LineRenderer.h"

namespace sy::test {
namespace {

struct CutTest : MechanismsTest {
    Chain* chain = nullptr;
    CutMouse* cutter = nullptr;

    void SetUp() override {
        MechanismsTest::SetUp();
        open("Level1");
        SceneObject& hook = engine.createObject("Hook");
        hook.setPosition({0, 20, 0});
        SceneObject& holder = engine.createObject("Chain");
        chain = &holder.add<Chain>();
        chain->startAnchor = &hook;
        chain->length = 4;
        chain->linkLength = 0.4f;
        cutter = spawn("levels/mechanisms/Cutter").get<CutMouse>();
        frames(2);
        ASSERT_EQ(chain->liveLinks().size(), 10u);
    }
    int cutLinks() const {
        int n = 0;
        for (SceneObject* l : chain->liveLinks()) n += l->get<Link>()->isCut();
        return n;
    }
    void swipe(Vec2 from, Vec2 to, int steps) {
        press(from);
        for (int k = 1; k <= steps; ++k) hold(from + (to - from) * (float(k) / float(steps)));
        release(to);
    }
};

TEST_F(CutTest, ASwipeAcrossTheChainCutsTheOneLinkItCrossesOnce) {
    swipe({-3, 18}, {3, 18}, 6);
    EXPECT_EQ(cutLinks(), 1);
    // Held on the cut link for a while: it is asked again and stays cut, nothing else parts.
    const Vec3 at = chain->liveLinks()[3]->position();
    press({at.x, at.y});
    for (int k = 0; k < 5; ++k) hold({at.x, at.y});
    release({at.x, at.y});
    EXPECT_EQ(cutLinks(), 2) << "a touch that does not move cuts the link under it";
}

TEST_F(CutTest, TheTrailJoinsTheLastTwoFingerPositionsAndShrinksWhenTheFingerLifts) {
    LineRenderer* trail = cutter->line.get();
    ASSERT_TRUE(trail);
    press({10, 10});
    hold({12, 10});
    EXPECT_NEAR(trail->getPosition(0).x, 12, 1e-3f);
    EXPECT_NEAR(trail->getPosition(1).x, 10, 1e-3f);
    hold({13, 11});
    EXPECT_NEAR(trail->getPosition(1).x, 12, 1e-3f);
    release({13, 11});
    EXPECT_EQ(trail->getPosition(0), trail->getPosition(1));
    EXPECT_FALSE(cutter->cutOn);
    EXPECT_EQ(cutLinks(), 0) << "a swipe over empty space cuts nothing";
}

TEST_F(CutTest, AColliderInFrontOfTheLinkShieldsIt) {
    SceneObject& crate = engine.createObject("Crate");
    crate.setPosition({-1, 18, 0});
    crate.add<BoxCollider>().setSize({1, 1});
    frames(1);
    swipe({-3, 18}, {3, 18}, 1);  // one frame from left of the crate to right of the chain
    EXPECT_EQ(cutLinks(), 0);
}

TEST_F(CutTest, AHintHandOverTheChainLetsTheSwipeThroughToTheLinkButCutsNothingItself) {
    // The hand's 3x3 touch area covers the chain from y 16.5 to 19.5.
    ASSERT_TRUE(spawn("levels/mechanisms/IntroHand", {0, 18, 0}).get<Intro31>());
    frames(1);
    swipe({-3, 18}, {-0.5f, 18}, 1);  // into the hand, short of the chain
    EXPECT_EQ(cutLinks(), 0) << "a swipe that reaches no link cuts nothing, the hand included";
    swipe({-3, 18.2f}, {3, 18.2f}, 1);  // one frame through the hand and across the chain
    EXPECT_EQ(cutLinks(), 1);
    const Vec3 at = chain->liveLinks()[7]->position();  // under the hand, a touch that does not move
    press({at.x, at.y});
    hold({at.x, at.y});
    release({at.x, at.y});
    EXPECT_EQ(cutLinks(), 2);
}

TEST_F(CutTest, SwipesDoNotCutRopesWithoutLinksButAKnifeRemovesTheWholeRope) {
    SceneObject& rope = spawn("levels/mechanisms/Rope", {8, 20, 0});
    frames(2);
    const Ref<SceneObject> whole(&rope);
    swipe({6, 18.5f}, {10, 18.5f}, 4);
    ASSERT_TRUE(whole);
    for (size_t i = 0; i < rope.childCount(); ++i) EXPECT_EQ(hingesOn(*rope.child(i)), 1) << i;

    SceneObject& knife = spawn("levels/KnifeArrow", {4, 18.5f, 0});
    frames(1);
    knife.get<RigidBody>()->setVelocity({25, 0});
    run(0.5);
    EXPECT_FALSE(whole) << "the knife struck a segment named rope and took its parent";
}

TEST_F(CutTest, ACutterWithoutALineRendererIsReportedOnceAndStillCuts) {
    engine.destroy(*cutter->line);
    engine.destroy(cutter->object());
    SceneObject& bare = engine.createObject("BareCutter");
    bare.add<CutMouse>();
    frames(2);
    swipe({-3, 17}, {3, 17}, 6);
    EXPECT_EQ(errorsWith("CutMouse: no line renderer"), 1);
    EXPECT_EQ(cutLinks(), 1);
}

// Moves the rope's anchor during the frame's updates, before the rope is drawn.
struct AnchorMover : Behaviour {
    Ref<SceneObject> anchor;
    void onUpdate() override {
        if (SceneObject* a = anchor.get()) a->setLocalPosition(a->localPosition() + Vec3{0, 0.5f, 0});
    }
};

TEST(RopeScriptTest, TheRopeFollowsItsAnchorInTheFrameItMovesAndAMissingAnchorIsReportedOnce) {
    Engine engine;
    engine.makeCurrent();
    std::vector<std::string> errors;
    log::setSink([&](LogLevel level, std::string_view line) {
        if (level == LogLevel::Error) errors.emplace_back(line);
    });
    SceneObject& rope = engine.createObject("Rope");
    rope.setLocalPosition({1, 2, 0});
    rope.add<LineRenderer>();
    RopeScript& script = rope.add<RopeScript>();
    SceneObject& anchor = engine.createObject("Anchor");
    anchor.setLocalPosition({4, 0, 0});
    script.pos = &anchor;
    engine.createObject("Mover").add<AnchorMover>().anchor = &anchor;
    engine.frame(1.0f / 60);
    engine.frame(1.0f / 60);
    LineRenderer& line = *rope.get<LineRenderer>();
    EXPECT_EQ(line.getPosition(0), Vec3(1, 2, 0));
    EXPECT_EQ(line.getPosition(1), anchor.localPosition());

    SceneObject& lonely = engine.createObject("Lonely");
    lonely.add<LineRenderer>();
    lonely.add<RopeScript>();
    for (int i = 0; i < 5; ++i) engine.frame(1.0f / 60);
    EXPECT_EQ(errors.size(), 1u);
    engine.destroy(anchor);  // cut away in play: the rope just stops, silently
    for (int i = 0; i < 5; ++i) engine.frame(1.0f / 60);
    EXPECT_EQ(errors.size(), 1u);
    engine.unloadAll();
    log::setSink(nullptr);
}

}  // namespace
}  // namespace sy::test
