/*
 * Steps scrolling objects, spinning enemies and a star burst through frames of a chosen length and
 * compares where they end up with values worked out by hand. The shared setup leaves a controller
 * in the PLAY state, because objects carrying RunDown stand still once the run is over. A test
 * then builds its objects in code, runs frames and reads positions back. The enemy test goes back
 * to START on purpose, to show that those objects ignore the run state.
 */
#include "FingerFixture.h"
#include "finger/Enemy1.h"
#include "finger/RunDown.h"
#include "finger/StarScript.h"
#include "platform/physics/RigidBody.h"

namespace sy::test {
namespace {

struct ScrollTest : FingerTest {
    GameController* controller = nullptr;
    void SetUp() override {
        FingerTest::SetUp();
        makeGroups();  // the controller needs its pool
        controller = &makeController();
        frames(1);
        controller->SetGameState(GAMESTATE::PLAY);
    }
    // The tag and position are set before RunDown is added, so the component never runs on an
    // object that lacks them.
    SceneObject& scroller(const std::string& tag, Vec3 at) {
        SceneObject& o = engine.createObject("Scroller");
        o.setTag(tag);
        o.setPosition(at);
        o.add<RunDown>();
        return o;
    }
};

struct RecycleCase {
    const char* tag;
    float depth;
    float park;
};

TEST_F(ScrollTest, EachTagIsRecycledAtItsDepthAndParkedAtItsHeight) {
    const RecycleCase cases[] = {
        {"Group1", -8.5f, 8.5f},  {"Group2", -8.5f, 8.5f},   {"Group3", -13.5f, 8.5f}, {"Group4", -9.5f, 9},
        {"Group5", -9.5f, 9},     {"Group6", -13.5f, 13},    {"Group7", -9.5f, 9},     {"Group8", -11.5f, 11.5f},
        {"Group9", -13.5f, 13},   {"Group10", -13.5f, 13},   {"FinishLine", -7, 7},
    };
    for (const RecycleCase& c : cases) {
        SCOPED_TRACE(c.tag);
        // 2 units per second: one frame of 0.05 s moves it 0.1, from just above the depth.
        SceneObject& o = scroller(c.tag, {1.5f, c.depth + 0.15f, 0});
        // For Group1 the start is -8.35: this frame takes it to -8.45, still above -8.5, and the
        // next to -8.55, which is past the depth and recycles it.
        engine.frame(0.05f);
        EXPECT_TRUE(o.activeSelf());
        EXPECT_NEAR(o.position().y, c.depth + 0.05f, 1e-4f);
        engine.frame(0.05f);
        EXPECT_FALSE(o.activeSelf());
        // The object started at x 1.5, so this shows that parking also brings it back to the
        // middle.
        EXPECT_FLOAT_EQ(o.position().x, 0);
        EXPECT_FLOAT_EQ(o.position().y, c.park);
    }
}

TEST_F(ScrollTest, AFloorTileJumpsUpByTwiceItsHeightAndStaysOn) {
    SceneObject& tile = scroller("Floor", {0, -17.1f, 0});
    // The jump is twice the y scale, here 2 * 4 = 8, and is added to the tile's current height, so
    // the 0.1 it ran past -17.1 is kept rather than lost.
    tile.setLocalScale({1, 4, 1});
    engine.frame(0.05f);  // to -17.2, then up by 8
    EXPECT_TRUE(tile.activeSelf());
    EXPECT_NEAR(tile.position().y, -9.2f, 1e-4f);
}

TEST_F(ScrollTest, NothingScrollsOutsideARunAndAnUnknownTagIsNeverRecycled) {
    SceneObject& stray = scroller("Untagged", {0, -100, 0});
    engine.frame(0.5f);
    EXPECT_NEAR(stray.position().y, -101, 1e-4f);
    EXPECT_TRUE(stray.activeSelf());
    // Both objects must now hold still: the stray that was already moving and the group created
    // after the run ended.
    controller->SetGameState(GAMESTATE::OVER);
    SceneObject& group = scroller("Group1", {0, 3, 0});
    frames(30);
    EXPECT_FLOAT_EQ(group.position().y, 3);
    EXPECT_NEAR(stray.position().y, -101, 1e-4f);
}

TEST_F(ScrollTest, AGroupSwitchedOnAtItsParkHeightIsRecycledAfterEightAndAHalfSeconds) {
    SceneObject& group = scroller("Group1", {0, 8.5f, 0});
    int n = 0;
    // From 8.5 down to -8.5 is 17 units, which at 2 units per second takes 8.5 s or about 510
    // frames. The cap of 1000 ends the loop if the group is never recycled, and the check below
    // then fails at about 16.7 s.
    while (group.activeSelf() && n < 1000) {
        engine.frame(1.0f / 60);
        ++n;
    }
    EXPECT_NEAR(n / 60.0f, 8.5f, 1.5f / 60);
}

TEST_F(ScrollTest, EnemiesSpinCircleAndShadowWhateverTheRunState) {
    controller->SetGameState(GAMESTATE::START);
    SceneObject& centre = engine.createObject("Centre");
    centre.setPosition({2, 0, 0});
    SceneObject& spinner = engine.createObject("Spinner");
    spinner.add<Enemy1>();
    SceneObject& circler = engine.createObject("Circler");
    circler.setPosition({3, 0, 0});
    Enemy1& orbit = circler.add<Enemy1>();
    // With its own spin at zero, the circler moves only by its orbit of radius 1 about the centre.
    orbit.m_rotateSpeed = 0;
    orbit.rotatingAroundAnObject = true;
    orbit.speedRotateAroundAnObject = 90;
    orbit.target.reset(&centre);
    SceneObject& shadow = engine.createObject("Shadow");
    Enemy1& follow = shadow.add<Enemy1>();
    follow.isShadow = true;
    follow.entity.reset(&circler);
    // This half second also carries the circler through the first 45 degrees; the second one
    // completes the 90.
    frames(1, 0.5f);
    EXPECT_NEAR(spinner.localEulerAngles().z, -108, 1e-3f);  // 216 degrees a second, clockwise
    // A quarter turn anticlockwise about the centre: from (3, 0) to (2, 1).
    frames(1, 0.5f);
    EXPECT_NEAR(circler.position().x, 2, 1e-3f);
    EXPECT_NEAR(circler.position().y, 1, 1e-3f);
    // The shadow is expected at the circler's position of this same frame plus a fixed offset, not
    // one frame behind.
    EXPECT_NEAR(shadow.position().x, 2 + Enemy1::kShadowX, 1e-3f);
    EXPECT_NEAR(shadow.position().y, 1 + Enemy1::kShadowY, 1e-3f);
}

TEST_F(ScrollTest, AStarBurstsAnewEachTimeItIsSwitchedOnAndReturnsWhenOff) {
    SceneObject& holder = engine.createObject("Effect");
    SceneObject& star = engine.createObject("Star", &holder);
    star.setLocalPosition({0.5f, 0.25f, 0});
    star.add<RigidBody>();
    star.add<StarScript>();
    frames(1);
    const Vec2 first = star.get<RigidBody>()->velocity();
    frames(10);
    EXPECT_NE(star.localPosition().y, 0.25f);
    // The parent is switched, not the star, so the star must react to a change in its hierarchy.
    // No frame runs before the next checks: the reset to the starting place happens during the
    // switch itself.
    holder.setActive(false);
    EXPECT_FLOAT_EQ(star.localPosition().x, 0.5f);
    EXPECT_FLOAT_EQ(star.localPosition().y, 0.25f);
    holder.setActive(true);
    const Vec2 second = star.get<RigidBody>()->velocity();
    EXPECT_NE(first, second);
    for (Vec2 v : {first, second}) {
        EXPECT_GE(v.y, 3);
        EXPECT_LE(v.y, 5);
        // The sideways speed may have either sign but never falls near zero, so the star always
        // flies off at a slant.
        EXPECT_GE(std::abs(v.x), 0.3f);
        EXPECT_LE(std::abs(v.x), 0.65f);
    }
}

}  // namespace
}  // namespace sy::test
