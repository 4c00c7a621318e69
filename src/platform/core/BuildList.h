// The build list: scene names by build index, read from assets/data/build.json
// ({"scenes": ["MainMenu", "Level1", ...]}).
#pragma once

#include <string>
#include <vector>

namespace sy {

class BuildList {
public:
    BuildList() = default;
    explicit BuildList(std::vector<std::string> scenes) : scenes_(std::move(scenes)) {}
    // Reads the list; on a malformed file fills `error` (file and fault) and returns false.
    bool load(const std::string& file, std::string& error);

    int size() const { return static_cast<int>(scenes_.size()); }
    // -1 when the scene is not in the list.
    int indexOf(const std::string& name) const;
    // Empty when the index is outside the list.
    const std::string& nameAt(int index) const;
    bool contains(const std::string& name) const { return indexOf(name) >= 0; }
    const std::vector<std::string>& scenes() const { return scenes_; }

private:
    std::vector<std::string> scenes_;
};

}  // namespace sy
