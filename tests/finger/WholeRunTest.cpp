#include <cmath>

#include "FingerFixture.h"
#include "app/StateHash.h"
#include "finger/EventScript.h"
#include "platform/input/Input.h"
#include "platform/services/AppServices.h"

namespace sy::test {
namespace {

struct RunResult {
    float lastScore = -1;
    int coins = -1;
    std::string hash;
    long long frames = 0;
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

}  // namespace
}  // namespace sy::test
