/*
 * Binds the level table's fields to the names used in its data and finds one level's entry by
 * build position.
 */
#include "levels/MyScriptableObjectClass.h"

#include "platform/core/Reflect.h"

namespace sy {

void LevelData::reflectRecord(FieldList<LevelData>& f) {
    f.add("KnifeForLevel", &LevelData::KnifeForLevel);
    f.add("BaloonForLevel", &LevelData::BaloonForLevel);
    f.add("BombForLevel", &LevelData::BombForLevel);
    f.add("Info", &LevelData::Info);
}

void MyScriptableObjectClass::reflectRecord(FieldList<MyScriptableObjectClass>& f) {
    f.add("objectName", &MyScriptableObjectClass::objectName);
    f.add("Levels", &MyScriptableObjectClass::Levels);
}

const LevelData* MyScriptableObjectClass::entry(int buildIndex) const {
    // With 3 entries, 0 to 2 pass and -1 or 3 give nullptr, so callers must check the result.
    if (buildIndex < 0 || buildIndex >= static_cast<int>(Levels.size())) return nullptr;
    return &Levels[static_cast<size_t>(buildIndex)];
}

}  // namespace sy
