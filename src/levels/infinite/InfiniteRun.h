// One infinite run: its seed and the rounds won so far. Every round is a fresh load of the
// InfiniteMode scene, so a round starts as clean as a puzzle level does (no weapon in flight, no
// debris, no pending step of the last round's HUD); this state is what carries over between loads.
#pragma once

#include <cstdint>

namespace sy {

struct InfiniteRounds;

struct InfiniteRun {
    std::uint64_t seed = 0;
    int roundsWon = 0;        // the run's score
    bool continuing = false;  // the next load of the scene plays the next round of this run

    // The run of this process; a load that is not continuing starts a new one.
    static InfiniteRun& current();
};

// Rounds get harder by one tier every kRoundsPerTier rounds, up to the pool's top tier.
inline constexpr int kRoundsPerTier = 3;

// The pool index of the round a run with this seed plays as its round `index` (0 the first),
// or -1 for an empty pool. Within a tier the seed shuffles the order; a tier played through is
// shuffled again with the next cycle, so the top tier goes on for ever without a fixed loop.
int pickRound(const InfiniteRounds& pool, std::uint64_t seed, int index);

}  // namespace sy
