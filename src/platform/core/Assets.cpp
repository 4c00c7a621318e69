/*
 * Finds assets below one root folder and keeps typed assets and template trees for later requests.
 * A typed asset comes from the loader registered for its kind; a template is read from its JSON
 * file and stored as a dormant tree. Both paths pass this registry on, so one load can ask for
 * further assets before it ends. Scenes are built anew for each call and belong to the caller.
 */
#include "platform/core/Assets.h"

#include "platform/core/Log.h"
#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/TextEscape.h"

namespace sy {
namespace {

// An id names a file below the asset folder: never above it, never absolute, and free of NUL
// (which would end the file name early) and other control bytes.
bool safeId(const std::string& id) {
    // A slash inside the id may stand, so "ui/button" passes, while "a..b" is refused because two
    // dots in a row count anywhere.
    return !id.empty() && id.find("..") == std::string::npos && id.front() != '/' && escapeForMessage(id) == id;
}

}  // namespace

Assets::Assets(std::filesystem::path root) : root_(std::move(root)) {}
Assets::~Assets() = default;

void Assets::registerKind(const std::string& kind, Loader loader) { loaders_[kind] = std::move(loader); }

std::shared_ptr<const void> Assets::getRaw(const std::string& kind, const std::string& id, std::string& error) {
    auto& byId = cache_[kind];
    // The cache is asked first, so an asset stored by put needs neither a loader nor an id that
    // passes safeId.
    if (auto it = byId.find(id); it != byId.end()) return it->second;
    auto loader = loaders_.find(kind);
    if (loader == loaders_.end()) {
        error = "no loader for " + kind + " assets (asked for '" + id + "')";
        return nullptr;
    }
    if (!safeId(id)) {
        error = "bad " + kind + " id '" + escapeForMessage(id) + "'";
        return nullptr;
    }
    auto asset = loader->second(*this, id, error);
    // A failed load is not stored, so the next request runs the loader again.
    if (asset) byId[id] = asset;
    return asset;
}

void Assets::put(const std::string& kind, const std::string& id, std::shared_ptr<const void> asset) {
    cache_[kind][id] = std::move(asset);
}

SceneObject* Assets::templateRoot(const std::string& id) {
    std::string error;
    SceneObject* t = templateRoot(id, error);
    if (!t) log::error(error);
    return t;
}

SceneObject* Assets::templateRoot(const std::string& id, std::string& error) {
    if (auto it = templates_.find(id); it != templates_.end()) return it->second.get();
    if (!safeId(id)) {
        error = "bad template id '" + escapeForMessage(id) + "'";
        return nullptr;
    }
    // If a names b and b names a, the list holds a and b when a is asked for again, and the
    // recursion stops here.
    for (auto& loading : loadingTemplates_)
        if (loading == id) {
            error = "template '" + id + "' contains itself";
            return nullptr;
        }
    const auto file = root_ / "templates" / (id + ".json");
    loadingTemplates_.push_back(id);
    std::unique_ptr<SceneObject> root;
    try {
        root = loadTemplateFile(file, *this);
    } catch (const LoadError& e) {
        error = e.what();
    }
    // Reached after a LoadError too, so a failed id can be tried again without looking like a
    // cycle.
    loadingTemplates_.pop_back();
    if (!root) return nullptr;
    return &putTemplate(id, std::move(root));
}

SceneObject& Assets::putTemplate(const std::string& id, std::unique_ptr<SceneObject> root) {
    SceneObjectAccess::setDormant(*root, true);
    auto& slot = templates_[id];
    // A second tree under the same id destroys the first, and pointers to that one with it.
    slot = std::move(root);
    return *slot;
}

std::vector<SceneObject*> Assets::dormantRoots() const {
    std::vector<SceneObject*> out;
    for (auto& [id, t] : templates_) out.push_back(t.get());
    return out;
}

std::unique_ptr<Scene> Assets::buildScene(const std::string& name, int buildIndex, std::string& error) {
    const auto file = root_ / "scenes" / (name + ".json");
    try {
        return loadSceneFile(file, name, buildIndex, *this);
    } catch (const LoadError& e) {
        error = e.what();
        return nullptr;
    }
}

}  // namespace sy
