// The infinite mode's pool of rounds, a data table (assets/tables/infinite_rounds.json) written
// offline by tools/infinite/make_rounds.py: every round in it was solved by the search and its
// random-play win share measured, and the tier says how hard that share makes it (0 the easiest).
#pragma once

#include <string>
#include <vector>

namespace sy {

template <class>
struct FieldList;

// One piece of a round: a template placed at a world position, turned about z in degrees.
struct RoundPiece {
    std::string piece;  // template id ("levels/Enemy", "levels/Crate", ...)
    float x = 0;
    float y = 0;
    float rotation = 0;

    static void reflectRecord(FieldList<RoundPiece>& f);
};

struct InfiniteRound {
    std::string name;  // the round's id in the pool ("r017"), also its solution replay's name
    int tier = 0;
    int knives = 0;
    int balloons = 0;
    int bombs = 0;
    float randomWins = 0;  // the share of seeded random throw sequences that won it, 0..1
    std::vector<RoundPiece> pieces;

    static void reflectRecord(FieldList<InfiniteRound>& f);
};

struct InfiniteRounds {
    std::vector<InfiniteRound> rounds;

    static void reflectRecord(FieldList<InfiniteRounds>& f);

    // The highest tier in the pool, or -1 when it is empty.
    int topTier() const;
};

}  // namespace sy
