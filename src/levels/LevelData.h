// One row of the level table: the weapon budget of the scene at that build position.
#pragma once

#include <string>

namespace sy {

template <class>
struct FieldList;

struct LevelData {
    int KnifeForLevel = 0;
    int BaloonForLevel = 0;
    int BombForLevel = 0;
    std::string Info;  // a designer's note; nothing reads it

    static void reflectRecord(FieldList<LevelData>& f);
};

}  // namespace sy
