// The asset registry: the asset folder, dormant template trees, and typed assets (sprites,
// sound clips, ...) loaded once by the loader that their module registers for their kind.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace sy {

class Scene;
class SceneObject;

// A typed asset by id. T declares `static constexpr const char* assetKind = "sprite";`.
template <class T>
struct AssetRef {
    std::string id;
    std::shared_ptr<const T> ptr;
    const T* get() const { return ptr.get(); }
    const T* operator->() const { return ptr.get(); }
    explicit operator bool() const { return ptr != nullptr; }
};

class Assets {
public:
    explicit Assets(std::filesystem::path root);
    ~Assets();

    const std::filesystem::path& root() const { return root_; }

    // Loader for one kind: given an id, returns the asset or fills `error` and returns nullptr.
    using Loader = std::function<std::shared_ptr<const void>(Assets&, const std::string& id, std::string& error)>;
    void registerKind(const std::string& kind, Loader loader);

    template <class T>
    std::shared_ptr<const T> get(const std::string& id, std::string& error) {
        return std::static_pointer_cast<const T>(getRaw(T::assetKind, id, error));
    }
    template <class T>
    AssetRef<T> ref(const std::string& id) {
        std::string error;
        return {id, get<T>(id, error)};
    }
    std::shared_ptr<const void> getRaw(const std::string& kind, const std::string& id, std::string& error);
    // Adds an asset made in code (tests, generated content).
    void put(const std::string& kind, const std::string& id, std::shared_ptr<const void> asset);

    // The dormant tree of templates/<id>.json, loaded on first use; nullptr with `error` set.
    SceneObject* templateRoot(const std::string& id, std::string& error);
    SceneObject* templateRoot(const std::string& id);
    // Adopts a tree made in code as a dormant template.
    SceneObject& putTemplate(const std::string& id, std::unique_ptr<SceneObject> root);
    std::vector<SceneObject*> dormantRoots() const;

    // Builds scenes/<name>.json without running any hook; nullptr with `error` on a bad file.
    std::unique_ptr<Scene> buildScene(const std::string& name, int buildIndex, std::string& error);

    // Reads a JSON text file with the size and nesting caps every asset gets.
    std::filesystem::path pathOf(const std::string& relative) const { return root_ / relative; }

private:
    std::filesystem::path root_;
    std::map<std::string, Loader> loaders_;
    std::map<std::string, std::map<std::string, std::shared_ptr<const void>>> cache_;
    std::map<std::string, std::unique_ptr<SceneObject>> templates_;
    std::vector<std::string> loadingTemplates_;  // to refuse a template that contains itself
};

}  // namespace sy
