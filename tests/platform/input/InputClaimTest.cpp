// A press an overlay takes for itself is nobody else's until that finger lifts.
#include <gtest/gtest.h>

#include "platform/input/Input.h"

using namespace sy;

TEST(InputClaim, AClaimedPressIsInvisibleUntilReleasedAndOtherFingersAreUntouched) {
    Input in;
    in.pointerPress({10, 10}, 0);
    in.pointerPress({50, 50}, 1);
    in.claimPress(0);
    EXPECT_FALSE(in.pointerWentDown(0));
    EXPECT_FALSE(in.pointerHeld(0));
    EXPECT_TRUE(in.pointerWentDown(1)) << "only the claimed finger is hidden";

    in.beginFrame();
    in.pointerPress({12, 10}, 0);  // a source repeating the press while held
    in.pointerMove({14, 10}, 0);
    EXPECT_FALSE(in.pointerWentDown(0));
    EXPECT_FALSE(in.pointerHeld(0));
    EXPECT_EQ(in.pointerPosition(0), Vec2(14, 10)) << "the position still follows";

    in.beginFrame();
    in.pointerRelease({14, 10}, 0);
    EXPECT_FALSE(in.pointerWentUp(0)) << "no release of a press nobody saw";

    in.beginFrame();
    in.pointerPress({20, 20}, 0);
    EXPECT_TRUE(in.pointerWentDown(0)) << "the next press is everyone's again";
    in.claimPress(7);  // nothing held there: nothing changes
    EXPECT_FALSE(in.pointerHeld(7));
}

TEST(InputClaim, AQuickTapClaimedInTheFrameItEndedLeavesTheNextPressAlone) {
    Input in;
    in.pointerPress({10, 10});
    in.pointerRelease({10, 10});  // press and release reach the same frame
    in.claimPress();
    EXPECT_FALSE(in.pointerWentDown());
    EXPECT_FALSE(in.pointerWentUp());
    in.beginFrame();
    in.pointerPress({30, 30});
    EXPECT_TRUE(in.pointerWentDown()) << "the tap is over; nothing waits for its release";
}
