// The level table, shared read-only by every level scene: entry i belongs to the scene at build
// position i (entry 0, the menu's, is never read). It lives on a template of its own
// (templates/levels/GameData) that level controllers point at.
#pragma once

#include <string>
#include <vector>

#include "levels/LevelData.h"
#include "platform/core/Behaviour.h"

namespace sy {

template <class>
class TypeBuilder;

class MyScriptableObjectClass : public Behaviour {
public:
    std::string objectName = "GameData";
    std::vector<LevelData> Levels;

    static void reflect(TypeBuilder<MyScriptableObjectClass>& t);

    // The entry for a build position, or nullptr beyond the table.
    const LevelData* entry(int buildIndex) const;
};

}  // namespace sy
