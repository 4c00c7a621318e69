// The hint hand: shown until touched, then fading out over about 2.3 seconds and hidden for
// the rest of the scene.
#include "MechanismsFixture.h"
#include "levels/mechanisms/Intro31.h"
#include "platform/ui/UiImage.h"

namespace sy::test {
namespace {

// Spawns the hint hand in a real level, touches it through the simulated pointer and follows its
// fade by the image's alpha, the fade value x and the object's active flag. A touch starts the
// fade, the fade ends by deactivating the object, and Once then keeps it from being shown again.
struct IntroTest : MechanismsTest {
    Intro31* hand = nullptr;

    void SetUp() override {
        MechanismsTest::SetUp();
        open("Level1");
        hand = spawn("levels/mechanisms/IntroHand", {6, 18, 0}).get<Intro31>();
        frames(1);
    }
    float alpha() const { return hand->FadeImage->color.a; }
};

TEST_F(IntroTest, AnUntouchedHandStaysFullyShown) {
    press({-10, 8});  // a touch elsewhere
    release({-10, 8});
    frames(300);
    EXPECT_TRUE(hand->object().activeSelf());
    EXPECT_EQ(alpha(), 1);
    EXPECT_FALSE(hand->fade);
}

TEST_F(IntroTest, ATouchFadesItOutInAbout138FramesAndItStaysHidden) {
    press({6, 18});
    release({6, 18});
    int n = 1;
    // About 138 frames fit a value that loses 1/60 of itself per frame: 59/60 to the power 137 is
    // roughly 0.1, the alpha bound checked below.
    while (hand->object().activeSelf() && n < 400) {
        frames(1);
        ++n;
    }
    EXPECT_NEAR(n, 138, 3);
    EXPECT_TRUE(hand->Once);
    EXPECT_LT(alpha(), 0.1f);
    hand->object().setActive(true);
    EXPECT_LT(alpha(), 0.1f) << "after the fade it is not shown again";
    EXPECT_TRUE(errors.empty());
}

TEST_F(IntroTest, AFrameLongerThanASecondHidesItAtOnce) {
    press({6, 18});
    engine.frame(1.5f);
    EXPECT_FALSE(hand->object().activeSelf());
    EXPECT_EQ(hand->x, 0);
}

TEST_F(IntroTest, SwitchedOffMidFadeItShowsFullyAgainAndTheNextFadeGoesOnFromWhereItWas) {
    press({6, 18});
    release({6, 18});
    frames(40);
    const float reached = hand->x;
    ASSERT_LT(reached, 0.6f);
    hand->object().setActive(false);
    // Reactivating resets the alpha and the fade flag but not x, so the next touch resumes from
    // the value reached.
    hand->object().setActive(true);
    EXPECT_EQ(alpha(), 1);
    EXPECT_FALSE(hand->fade);
    frames(60);
    EXPECT_EQ(hand->x, reached) << "waits for a new touch";
    press({6, 18});
    EXPECT_LT(hand->x, reached);
}

}  // namespace
}  // namespace sy::test
