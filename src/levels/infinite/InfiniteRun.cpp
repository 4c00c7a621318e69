#include "levels/infinite/InfiniteRun.h"

#include <algorithm>
#include <vector>

#include "levels/infinite/InfiniteRounds.h"
#include "platform/services/Random.h"

namespace sy {

InfiniteRun& InfiniteRun::current() {
    static InfiniteRun run;
    return run;
}

int pickRound(const InfiniteRounds& pool, std::uint64_t seed, int index) {
    const int top = pool.topTier();
    if (top < 0 || index < 0) return -1;
    // The tier this round asks for; a tier the pool has no round of gives way to the next
    // easier one that has.
    int tier = std::min(index / kRoundsPerTier, top);
    std::vector<int> members;
    for (; tier >= 0; --tier) {
        for (size_t i = 0; i < pool.rounds.size(); ++i)
            if (pool.rounds[i].tier == tier) members.push_back(static_cast<int>(i));
        if (!members.empty()) break;
    }
    if (members.empty()) return -1;
    const int intoTier = index - std::min(index / kRoundsPerTier, top) * kRoundsPerTier;
    const int size = static_cast<int>(members.size());
    const int cycle = intoTier / size;
    // Our own engine, not the game's: the order depends on the seed alone, never on how many
    // numbers the round's physics drew before.
    Random order;
    order.seed(seed * 1000003u + static_cast<std::uint64_t>(tier) * 7919u + static_cast<std::uint64_t>(cycle));
    for (int i = size - 1; i > 0; --i) std::swap(members[static_cast<size_t>(i)], members[static_cast<size_t>(order.range(0, i + 1))]);
    return members[static_cast<size_t>(intoTier % size)];
}

}  // namespace sy
