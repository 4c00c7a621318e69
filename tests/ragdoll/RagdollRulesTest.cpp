#include <gtest/gtest.h>

#include <cmath>

#include "ragdoll/RagdollRules.h"

using namespace sy;
using namespace sy::rules;

namespace {

// Hits until a layer runs out, counted the way the behaviours count them: the hit on which the
// outer value first drops below 0, and the hit on which the inner value first drops below 0.
struct WearCount {
    int outerGone = 0;
    int innerGone = 0;
    int balanceLost = 0;  // first hit that leaves the inner value below 0.5
};

WearCount countHits(float start, float extra) {
    float f = start, g = start;
    WearCount c;
    for (int hit = 1; hit <= 200 && c.innerGone == 0; ++hit) {
        const WearLayer worn = applyWear(f, g, extra);
        if (c.outerGone == 0 && f < 0) c.outerGone = hit;
        // The balance test follows an inner hit only, as in the sandbox part.
        if (worn == WearLayer::Inner && c.balanceLost == 0 && g < kBalanceLossWear) c.balanceLost = hit;
        if (g < 0) c.innerGone = hit;
    }
    return c;
}

TEST(WearRules, HitsPerLayerTable) {
    struct Case {
        const char* what;
        float start, extra;
        int outer, inner, balance;
    } cases[] = {
        {"defaults: 6 outer hits, 12th switches off, balance on the 3rd inner hit", 1, 0, 6, 12, 9},
        {"DamgeValue 150 loses a layer per hit", 1, extraWearFromDamage(150), 1, 2, 2},
        {"HealthValue 300: the outer layer goes on the 15th hit", wearFromHealthValue(300), 0, 15, 30, 28},
        {"HealthValue 50 starts at 0", wearFromHealthValue(50), 0, 1, 2, 2},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        WearCount n = countHits(c.start, c.extra);
        EXPECT_EQ(n.outerGone, c.outer);
        EXPECT_EQ(n.innerGone, c.inner);
        EXPECT_EQ(n.balanceLost, c.balance);
    }
}

TEST(WearRules, DefaultSequenceEndsJustAboveZeroBeforeGoingNegative) {
    float f = 1, g = 1;
    const float expected[] = {0.8f, 0.6f, 0.4f, 0.2f};
    for (float e : expected) {
        EXPECT_EQ(applyWear(f, g), WearLayer::Outer);
        EXPECT_NEAR(f, e, 1e-6f);
    }
    applyWear(f, g);  // 5th hit: a value just above 0, already invisible
    EXPECT_GE(f, 0.0f);
    EXPECT_LT(f, 1e-6f);
    applyWear(f, g);  // 6th hit: below 0, the next hit goes inside
    EXPECT_LT(f, 0.0f);
    EXPECT_EQ(g, 1.0f);
    EXPECT_EQ(applyWear(f, g), WearLayer::Inner);
}

TEST(WearRules, HealthValue300OuterInvisibleOnFifteenthHit) {
    float f = wearFromHealthValue(300), g = f;
    for (int i = 0; i < 14; ++i) applyWear(f, g);
    EXPECT_GT(f, 0.1f);
    applyWear(f, g);
    EXPECT_LT(f, 1e-5f);  // an opacity of (about) 0: the outer layer is gone
}

TEST(WearRules, UsedUpPartWearsNoFurther) {
    float f = -0.2f, g = -0.2f;
    EXPECT_EQ(applyWear(f, g, 1), WearLayer::None);
    EXPECT_EQ(f, -0.2f);
    EXPECT_EQ(g, -0.2f);
}

TEST(WearRules, WholeHundredsTruncateTowardZero) {
    EXPECT_EQ(wearFromHealthValue(250), 2.0f);
    EXPECT_EQ(wearFromHealthValue(199), 1.0f);
    EXPECT_EQ(wearFromHealthValue(99), 0.0f);
    EXPECT_EQ(wearFromHealthValue(-150), -1.0f);
    EXPECT_EQ(extraWearFromDamage(40), 0.0f);
    EXPECT_EQ(extraWearFromDamage(150), 1.0f);
}

TEST(HealthRules, MarksTable) {
    struct Case {
        float health;
        int sheds;
        bool blast;
    } cases[] = {
        {90, 0, false}, {80, 1, false}, {79.9f, 1, false}, {60, 1, false}, {50, 2, false},
        {40, 2, false}, {30, 3, false}, {20, 3, false}, {10, 3, true},  {0, 3, true}, {-50, 3, true},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.health);
        HealthMarks m = healthMarks(c.health);
        EXPECT_EQ(m.sheds, c.sheds);
        EXPECT_EQ(m.blast, c.blast);
    }
}

TEST(HealthRules, FillStaysFiniteAndInRange) {
    EXPECT_FLOAT_EQ(healthFill(80, 100), 0.8f);
    EXPECT_FLOAT_EQ(healthFill(-10, 100), 0.0f);
    EXPECT_FLOAT_EQ(healthFill(150, 100), 1.0f);
    // A machine whose full health is 0 must not put a NaN (0/0) or -inf into its bar.
    for (float hp : {0.0f, -40.0f, 10.0f}) {
        const float fill = healthFill(hp, 0);
        EXPECT_FALSE(std::isnan(fill));
        EXPECT_EQ(fill, 0.0f);
    }
    EXPECT_EQ(healthFill(-5, -100), 0.0f);
}

TEST(BalanceRules, ShortestTurnWrapsAroundTable) {
    struct Case {
        float current, target, turn;
    } cases[] = {
        {350, 10, 20},    // forward through 360, not back by 340
        {190, 0, 170},    // forward toward 360
        {170, 0, -170},   // back
        {0, 180, 180},    // exactly half way goes forward
        {0, 0, 0},
        {720, 10, 10},    // a body that spun twice
        {-30, 10, 40},
        {10, 350, -20},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.current << " -> " << c.target);
        EXPECT_NEAR(shortestTurn(c.target, c.current), c.turn, 1e-3f);
    }
}

TEST(BalanceRules, RotationMovesByTheFrameShare) {
    EXPECT_NEAR(balanceRotation(350, 10, 6, 1.0f / 60), 350 + 20 * 0.1f, 1e-3f);
    // force x frame time of 1 or more snaps to the target in one frame.
    EXPECT_NEAR(balanceRotation(190, 0, 100, 0.02f), 360, 1e-3f);
    EXPECT_EQ(balanceShare(-5, 0.02f), 0.0f);
}

TEST(ExplosionRules, ShoveIsPositionScaledAndSignedBySide) {
    struct Case {
        Vec2 blast;
        float partX;
        Vec2 shove;
    } cases[] = {
        {{4, 1}, 2, {-40, -10}},   // explosion right of the part
        {{4, 1}, 6, {40, 10}},     // left of it
        {{4, 1}, 4, {40, 10}},     // same x counts as left
        {{-3, 2}, 0, {-30, 20}},   // left of the part at negative x: still its own position
    };
    for (auto& c : cases) {
        Vec2 s = explosionShove(c.blast, c.partX, 10);
        EXPECT_FLOAT_EQ(s.x, c.shove.x);
        EXPECT_FLOAT_EQ(s.y, c.shove.y);
    }
}

}  // namespace
