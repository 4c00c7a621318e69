/*
 * Maps scene names to build indices and back, an index being the name's position in the list.
 * Loading checks a local copy first, so a file that fails leaves the earlier list in place.
 */
#include "platform/core/BuildList.h"

#include <unordered_set>

#include "platform/core/Json.h"

namespace sy {
namespace {
// Build indices are ints, and a menu lists every level: far more than any game ships.
constexpr size_t kMaxScenes = 100000;
}  // namespace

bool BuildList::load(const std::string& file, std::string& error) {
    try {
        const Json j = readJsonFile(file);
        LoadContext c(file, nullptr);
        if (!j.is_object() || !j.contains("scenes")) c.fail("expected {\"scenes\": [names]}");
        auto scope = c.at("scenes");
        std::vector<std::string> names;
        Codec<std::vector<std::string>>::read(names, j["scenes"], c);
        if (names.size() > kMaxScenes) c.fail("more than " + std::to_string(kMaxScenes) + " scenes");
        std::unordered_set<std::string> seen;
        for (size_t i = 0; i < names.size(); ++i)
            if (!seen.insert(names[i]).second) {
                auto s = c.at(i);
                // For A, B, A the insert fails at i = 2, so the error names the second A.
                c.fail("scene '" + names[i] + "' is listed twice");
            }
        scenes_ = std::move(names);
        return true;
    } catch (const LoadError& e) {
        error = e.what();
        return false;
    }
}

int BuildList::indexOf(const std::string& name) const {
    for (size_t i = 0; i < scenes_.size(); ++i)
        if (scenes_[i] == name) return static_cast<int>(i);
    return -1;
}

const std::string& BuildList::nameAt(int index) const {
    // Returned by reference, so the empty name must outlive the call.
    static const std::string none;
    // The sign is checked before the cast, which would turn -1 into a huge index.
    return index >= 0 && index < size() ? scenes_[static_cast<size_t>(index)] : none;
}

}  // namespace sy
