#include <cmath>

#include "FingerFixture.h"
#include "app/StateHash.h"
#include "finger/EventScript.h"
#include "finger/UIManager.h"
#include "platform/services/DisplaySettings.h"
#include "platform/ui/UiImage.h"
#include "platform/input/Input.h"
#include "platform/services/AppServices.h"

namespace sy::test {
namespace {

struct RunResult {
    float lastScore = -1;
    int coins = -1;
    std::string hash;
    long long frames = 0;
    bool bloodAtDeath = false;
    float bloodAlpha = -1;
    bool bloodLater = true;  // a second after the death
};

struct WholeRunTest : FingerTest {
    // A whole "FlyMod" run with a seeded draw: the finger rests below the screen for half a
    // minute (past the opening column, into the drawn groups), then sweeps from side to side
    // low on the screen until an enemy catches it.
    RunResult play(unsigned seed) {
        engine.unloadAll();
        store.setInt("Coins", 0);
        store.setFloat("lastScore", 0);
        random().seed(seed);
        input().reset();
        appServices().setScreenSize(720, 1280);
        EXPECT_TRUE(engine.loadSceneNow("FlyMod"));
        RunResult r;
        engine.frame(1.0f / 60);
        engine.findFirst<EventScript>()->StartGame();
        for (long long f = 0; f < 60 * 180; ++f) {
            const float x = 360 + 300 * std::sin(static_cast<float>(f) / 45.0f);
            input().pointerMove({x, f < 60 * 30 ? -2000.0f : 300.0f});
            engine.frame(1.0f / 60);
            r.frames = f;
            if (GameController::Instance && GameController::Instance->GameState() == GAMESTATE::OVER) break;
        }
        if (UIManager* ui = UIManager::Instance.get(); ui && ui->blood.get()) {
            r.bloodAtDeath = ui->blood->activeSelf();
            r.bloodAlpha = ui->blood->get<UiImage>()->color.a;
            for (int f = 0; f < 60; ++f) engine.frame(1.0f / 60);
            r.bloodLater = ui->blood->activeSelf();
        }
        r.lastScore = store.getFloat("lastScore", -1);
        r.coins = store.getInt("Coins");
        r.hash = stateHash(engine).hex;
        appServices().setScreenSize(1280, 720);
        return r;
    }
};

TEST_F(WholeRunTest, ASeededRunEndsWithTheSameScoreAndStateTwice) {
    const RunResult first = play(11);
    const RunResult second = play(11);
    ASSERT_GT(first.lastScore, 0) << "the run never ended";
    EXPECT_EQ(first.lastScore, second.lastScore);
    EXPECT_EQ(first.coins, static_cast<int>(first.lastScore));
    EXPECT_EQ(first.frames, second.frames);
    EXPECT_EQ(first.hash, second.hash);
    const RunResult other = play(12);  // another draw: another run
    EXPECT_NE(other.frames, first.frames);
}

// The gore setting changes only the blood drawn on the hurt face at death: the same seeded run
// dies on the same frame with the same score, coins and bodies at every level.
TEST_F(WholeRunTest, GoreChangesTheBloodOnTheFaceAndNothingElse) {
    struct Case {
        Gore gore;
        bool shown;
        float alpha;
    } cases[] = {{Gore::On, true, 1}, {Gore::Reduced, true, 0.5f}, {Gore::Off, false, 0}};
    RunResult full;
    for (const Case& c : cases) {
        setGoreLevel(c.gore);
        const RunResult r = play(11);
        SCOPED_TRACE(static_cast<int>(c.gore));
        ASSERT_GT(r.lastScore, 0) << "the run never ended";
        EXPECT_EQ(r.bloodAtDeath, c.shown);
        if (c.shown) {
            EXPECT_FLOAT_EQ(r.bloodAlpha, c.alpha);
        }
        EXPECT_FALSE(r.bloodLater) << "hidden with the hurt face";
        if (c.gore == Gore::On) {
            full = r;
            continue;
        }
        EXPECT_EQ(r.frames, full.frames);
        EXPECT_EQ(r.lastScore, full.lastScore);
        EXPECT_EQ(r.coins, full.coins);
        EXPECT_EQ(r.hash, full.hash);
    }
    setGoreLevel(Gore::On);
}

}  // namespace
}  // namespace sy::test
