// The infinite mode through the real InfiniteMode scene and its shipped pool: a run's rounds
// follow from its seed and get harder, a round won pays a round's coins and raises the best
// score (kept across a restart, never lowered), a round lost ends the run, and the pool's
// rounds each come with the solution that proved them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include "../LevelsFixture.h"
#include "levels/GameManager.h"
#include "levels/actors/EnemyScript.h"
#include "levels/flow/InGameUI.h"
#include "levels/infinite/InfiniteDirector.h"
#include "levels/infinite/InfiniteRounds.h"
#include "levels/infinite/InfiniteRun.h"
#include "platform/ui/UiText.h"
#include "shell/EasyAds.h"
#include "shell/ItemChange.h"
#include "shell/StoredKeys.h"

using namespace sy;
namespace fs = std::filesystem;

namespace {

struct InfiniteModeTest : test::LevelsTest {
    void SetUp() override {
        LevelsTest::SetUp();
        InfiniteRun::current() = {};
    }

    InfiniteDirector& director() {
        InfiniteDirector* d = engine.findFirst<InfiniteDirector>();
        if (!d) throw std::runtime_error("no InfiniteDirector");
        return *d;
    }
    GameManager& gm() { return *engine.findFirst<GameManager>(); }
    const InfiniteRounds& pool() { return *director().pool.get(); }
    std::string label(const std::string& path) {
        SceneObject* o = find("HUD(Clone)/" + path);
        return o && o->get<UiText>() ? o->get<UiText>()->text : "<none>";
    }
    bool shown(const std::string& path) {
        SceneObject* o = find("HUD(Clone)/" + path);
        return o && o->activeSelf();
    }
    // Ends the round as a last kill would, and waits out the win step and the transition into
    // the next round's load.
    void winRound() {
        gm().BadPeopleInScene = 0;
        run(InGameUI::kWinDelay + 0.1);
        ASSERT_TRUE(shown("Won"));
        run(InfiniteDirector::kTransition + 0.1);
        frames(2);
    }
    void loseRound() {
        gm().KnifeOfLevel = gm().BaloonOfLevel = gm().BombOfLevel = 0;
        run(InGameUI::kGameOverDelay + 0.2);
    }
    std::vector<int> playRun(std::uint64_t seed, int rounds) {
        sy::random().seed(seed);
        InfiniteRun::current() = {};
        open("InfiniteMode");
        frames(2);
        std::vector<int> seen;
        for (int i = 0; i < rounds; ++i) {
            seen.push_back(director().roundIndex());
            winRound();
        }
        return seen;
    }
};

// A directly loaded InfiniteMode has its own carrier and advert facade (the enemies' bodies come
// from the carrier), builds the drawn round and gives the controller that round's budget and
// enemy count, not a level table's.
TEST_F(InfiniteModeTest, DirectLoadBuildsTheDrawnRoundWithItsOwnBudget) {
    open("InfiniteMode");
    frames(3);
    EXPECT_TRUE(ItemChange::Instance.get());
    EXPECT_TRUE(EasyAds::instance.get());
    const InfiniteRound& round = pool().rounds.at(static_cast<size_t>(director().roundIndex()));
    EXPECT_EQ(round.tier, 0) << "a run opens on the easiest tier";
    EXPECT_EQ(gm().KnifeOfLevel, round.knives);
    EXPECT_EQ(gm().BombOfLevel, round.bombs);
    EXPECT_EQ(gm().BaloonOfLevel, round.balloons);
    int enemies = 0;
    for (const RoundPiece& p : round.pieces) enemies += p.piece == "levels/Enemy";
    EXPECT_EQ(gm().BadPeopleInScene, enemies);
    EXPECT_EQ(static_cast<int>(engine.findAll<EnemyScript>().size()), enemies);
    EXPECT_EQ(label("Play/KnifeButton/Count"), std::to_string(round.knives));
    EXPECT_EQ(label("Play/RoundBox/Count"), "1");
    EXPECT_FALSE(shown("Won"));
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// Same seed, same rounds; rounds never get easier as the run goes on.
TEST_F(InfiniteModeTest, TheSeedFixesTheRunAndItGetsHarder) {
    const std::vector<int> first = playRun(41, 7);
    const std::vector<int> again = playRun(41, 7);
    EXPECT_EQ(first, again);
    for (size_t i = 1; i < first.size(); ++i)
        EXPECT_GE(pool().rounds[static_cast<size_t>(first[i])].tier, pool().rounds[static_cast<size_t>(first[i - 1])].tier)
            << "round " << i + 1;
    EXPECT_EQ(label("Play/RoundBox/Count"), "8");
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// Each round won pays the round's coins and writes no level key; the best score follows the
// rounds won but is never lowered by a shorter run.
TEST_F(InfiniteModeTest, ARoundWonPaysARoundAndRaisesTheBestOnly) {
    store.setInt(keys::Coins, 100);
    store.setInt(keys::InfScore, 2);
    open("InfiniteMode");
    frames(2);
    winRound();
    EXPECT_EQ(store.getInt(keys::Coins), 100 + InfiniteDirector::kCoinsPerRound);
    EXPECT_EQ(store.getInt(keys::InfScore), 2) << "one round does not lower a best of 2";
    EXPECT_FALSE(store.hasKey("InfiniteMode"));
    winRound();
    winRound();
    EXPECT_EQ(store.getInt(keys::InfScore), 3);
    EXPECT_EQ(store.getInt(keys::Coins), 100 + 3 * InfiniteDirector::kCoinsPerRound);
    EXPECT_EQ(label("Play/BestBox/Count"), "3");
}

// A loss ends the run: the loss panel shows its score, no coins are paid, and its retry starts
// a new run from round 1 while the best stays.
TEST_F(InfiniteModeTest, ALossEndsTheRunAndRetryStartsANewOne) {
    open("InfiniteMode");
    frames(2);
    winRound();
    winRound();
    const int coins = store.getInt(keys::Coins);
    loseRound();
    ASSERT_TRUE(shown("Lost"));
    EXPECT_EQ(label("Lost/Card/Subtitle"), "Rounds won: 2   Best: 2");
    run(InfiniteDirector::kTransition + 1);
    EXPECT_EQ(director().runIndex(), 2) << "a lost round does not move on";
    EXPECT_EQ(store.getInt(keys::Coins), coins);
    engine.findFirst<InGameUI>()->Restart();
    frames(3);
    EXPECT_EQ(director().runIndex(), 0);
    EXPECT_EQ(label("Play/RoundBox/Count"), "1");
    EXPECT_EQ(store.getInt(keys::InfScore), 2);
    EXPECT_EQ(pool().rounds[static_cast<size_t>(director().roundIndex())].tier, 0);
}

// The best is committed the moment a round is won: a store opened afresh on the same file, as
// the next start of the game does, reads it.
TEST_F(InfiniteModeTest, TheBestScoreSurvivesARestart) {
    const fs::path dir = fs::temp_directory_path() / ("sy_infinite_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const fs::path file = dir / "settings.db";
    fs::remove(file);
    {
        Settings onDisk(file);
        Settings::install(&onDisk);
        open("InfiniteMode");
        frames(2);
        winRound();
        Settings::install(&store);
        // Left without a close: only what the win saved is on disk.
        Settings reopened(file);
        EXPECT_EQ(reopened.getInt(keys::InfScore), 1);
        engine.unloadAll();
    }
    fs::remove_all(dir);
}

// The run's order: a tier's rounds in a seeded shuffle, a tier every kRoundsPerTier rounds, the
// top tier reshuffled for ever.
TEST(InfiniteRunOrder, SeededShufflesPerTier) {
    InfiniteRounds pool;
    for (int tier = 0; tier < 3; ++tier)
        for (int i = 0; i < 4; ++i) pool.rounds.push_back({"t" + std::to_string(tier), tier, 1, 0, 0, 0, {}});
    std::vector<int> a, b;
    for (int i = 0; i < 30; ++i) {
        a.push_back(pickRound(pool, 5, i));
        b.push_back(pickRound(pool, 6, i));
        ASSERT_GE(a.back(), 0);
        EXPECT_EQ(pool.rounds[static_cast<size_t>(a.back())].tier, std::min(i / kRoundsPerTier, 2)) << i;
        EXPECT_EQ(a.back(), pickRound(pool, 5, i));
    }
    EXPECT_NE(a, b) << "another seed, another order";
    // Three rounds of tier 0 are three different rounds.
    EXPECT_NE(a[0], a[1]);
    EXPECT_NE(a[1], a[2]);
    EXPECT_NE(a[0], a[2]);
    EXPECT_EQ(pickRound(InfiniteRounds{}, 5, 0), -1);
    // A pool with no middle tier still goes on, with the easier tier in its place.
    InfiniteRounds gap;
    gap.rounds = {{"e", 0, 1, 0, 0, 0, {}}, {"h", 2, 1, 0, 0, 0, {}}};
    EXPECT_EQ(pickRound(gap, 1, kRoundsPerTier), 0);
    EXPECT_EQ(pickRound(gap, 1, 2 * kRoundsPerTier), 1);
}

// Every shipped round names its proof: a solution replay that plays the InfiniteMode scene from
// that round (the replays themselves are played by bench_infinite, and a sample by the replay
// table test).
TEST_F(InfiniteModeTest, EveryPoolRoundHasItsSolutionReplay) {
    open("InfiniteMode");
    const InfiniteRounds& rounds = pool();
    ASSERT_FALSE(rounds.rounds.empty());
    const fs::path dir = fs::path(STICKYARD_SOURCE_ASSETS).parent_path() / "tests/replays/infinite";
    for (size_t i = 0; i < rounds.rounds.size(); ++i) {
        const InfiniteRound& r = rounds.rounds[i];
        std::ifstream in(dir / (r.name + ".json"));
        ASSERT_TRUE(in) << r.name;
        const nlohmann::json replay = nlohmann::json::parse(in);
        EXPECT_EQ(replay["scene"], "InfiniteMode") << r.name;
        EXPECT_EQ(replay["settings"][InfiniteDirector::kStartRoundKey]["value"], static_cast<int>(i)) << r.name;
        EXPECT_FALSE(replay["events"].empty()) << r.name;
        if (i > 0) {
            EXPECT_GE(r.tier, rounds.rounds[i - 1].tier) << "the pool is kept in tier order";
        }
    }
}

}  // namespace
