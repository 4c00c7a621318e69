/*
 * Binds the fields of the round table to their record names and finds the highest tier. The
 * records nest: the table holds rounds, and each round holds its pieces.
 */
#include "levels/infinite/InfiniteRounds.h"

#include <algorithm>

#include "platform/core/Reflect.h"

namespace sy {

void RoundPiece::reflectRecord(FieldList<RoundPiece>& f) {
    f.add("piece", &RoundPiece::piece);
    f.add("x", &RoundPiece::x);
    f.add("y", &RoundPiece::y);
    f.add("rotation", &RoundPiece::rotation);
}

void InfiniteRound::reflectRecord(FieldList<InfiniteRound>& f) {
    f.add("name", &InfiniteRound::name);
    f.add("tier", &InfiniteRound::tier);
    f.add("knives", &InfiniteRound::knives);
    f.add("balloons", &InfiniteRound::balloons);
    f.add("bombs", &InfiniteRound::bombs);
    f.add("randomWins", &InfiniteRound::randomWins);
    f.add("pieces", &InfiniteRound::pieces);
}

void InfiniteRounds::reflectRecord(FieldList<InfiniteRounds>& f) { f.add("rounds", &InfiniteRounds::rounds); }

// Scans the whole list, so rounds may stand in any tier order: tiers 0, 2, 1 give 2. pickRound
// caps the tier it asks for with this result.
int InfiniteRounds::topTier() const {
    int top = -1;
    for (const InfiniteRound& r : rounds) top = std::max(top, r.tier);
    return top;
}

}  // namespace sy
