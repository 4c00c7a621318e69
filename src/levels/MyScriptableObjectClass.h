// The level table, a data table (assets/tables/levels.json) shared read-only by every level
// scene: entry i belongs to the scene at build position i (entry 0, the menu's, is never read).
#pragma once

#include <string>
#include <vector>

#include "levels/LevelData.h"

namespace sy {

template <class>
struct FieldList;

struct MyScriptableObjectClass {
    std::string objectName = "GameData";  // nothing reads it
    std::vector<LevelData> Levels;

    static void reflectRecord(FieldList<MyScriptableObjectClass>& f);

    // The entry for a build position, or nullptr beyond the table.
    const LevelData* entry(int buildIndex) const;
};

}  // namespace sy
