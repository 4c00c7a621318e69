// A scene: named root objects loaded together and unloaded together. The engine keeps one
// active scene plus the persistent set (objects that survive scene loads).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/SceneObject.h"

namespace sy {

class Scene {
public:
    Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}
    ~Scene();

    const std::string& name() const { return name_; }
    // Position in the build list, or -1 for scenes that are not in it.
    int buildIndex() const { return buildIndex_; }

    size_t rootCount() const { return roots_.size(); }
    SceneObject* root(size_t i) const { return i < roots_.size() ? roots_[i].get() : nullptr; }
    // A root by name, or a path "Root/Child"; skips dying objects.
    SceneObject* find(std::string_view path) const;

    // Adopts an object as a root of this scene (for loaders and the engine).
    SceneObject& adopt(std::unique_ptr<SceneObject> object);
    std::unique_ptr<SceneObject> release(SceneObject& object);

    template <class F>
    void visit(F&& f, bool includeInactive = true) const {
        for (size_t i = 0; i < roots_.size(); ++i) roots_[i]->visit(f, includeInactive);
    }

private:
    friend class Engine;
    std::string name_;
    int buildIndex_;
    std::vector<std::unique_ptr<SceneObject>> roots_;
};

}  // namespace sy
