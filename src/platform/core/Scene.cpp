/*
 * Keeps a scene's root objects: finds them by path, takes ownership of new ones and hands it back
 * on release.
 */
#include "platform/core/Scene.h"

#include <algorithm>

namespace sy {

Scene::~Scene() = default;

SceneObject* Scene::find(std::string_view path) const {
    const size_t slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    for (auto& r : roots_) {
        if (r->dying() || r->name() != first) continue;
        if (slash == std::string_view::npos) return r.get();
        // Roots may share a name, so a failed child search goes on to the next root.
        if (SceneObject* c = r->findChild(path.substr(slash + 1))) return c;
    }
    return nullptr;
}

SceneObject& Scene::adopt(std::unique_ptr<SceneObject> object) {
    SceneObject& ref = *object;
    object->parent_ = nullptr;
    object->visit([this](SceneObject& o) {
        o.scene_ = this;
        o.dormant_ = false;
    });
    roots_.push_back(std::move(object));
    return ref;
}

std::unique_ptr<SceneObject> Scene::release(SceneObject& object) {
    auto it = std::find_if(roots_.begin(), roots_.end(), [&](auto& p) { return p.get() == &object; });
    // A nested object is not among the roots, so it gives null and stays where it is.
    if (it == roots_.end()) return nullptr;
    auto owned = std::move(*it);
    roots_.erase(it);
    return owned;
}

}  // namespace sy
