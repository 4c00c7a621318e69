// Scene objects: a name, a tag, an own active flag, a parent with ordered children, a transform
// and a list of behaviours. An object belongs to one scene, to the persistent set that survives
// scene loads, or to the dormant template trees of the asset registry (which never get hooks).
//
// The local rotation is kept as the three angles that were written and reads back as written.
// World rotation is composed as 3D rotations with scale kept apart, so a y angle of 180 mirrors
// a sprite and a spin about y narrows it; world values are cached and recomputed only when the
// object or an ancestor changed.
#pragma once

#include <glm/mat4x4.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace sy {

class Scene;

enum class Space { Self, World };
// What re-parenting keeps: the world pose (the object stays where it is) or the local values.
enum class Keep { WorldPosition, LocalPosition };

class SceneObject {
public:
    explicit SceneObject(std::string name = "Object");
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;
    ~SceneObject();

    const Lifetime& lifetime() const { return life_; }
    bool dying() const { return life_.dying(); }

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    bool compareTag(std::string_view tag) const { return tag_ == tag; }

    // --- activity ---
    bool activeSelf() const { return activeSelf_; }
    // Active itself and every ancestor active; dormant templates are never active in hierarchy.
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Switching on runs onCreate (first time) and onEnable on the subtree's behaviours;
    // switching off runs onDisable and stops their routines.
    void setActive(bool active);

    // --- hierarchy ---
    SceneObject* parent() const { return parent_; }
    size_t childCount() const { return children_.size(); }
    SceneObject* child(size_t index) const { return index < children_.size() ? children_[index].get() : nullptr; }
    // Direct child with this name, or a path "A/B/C" of names; skips dying objects.
    SceneObject* findChild(std::string_view nameOrPath) const;
    size_t siblingIndex() const;
    // Moves the object under another parent (nullptr: a root of its current scene).
    void setParent(SceneObject* parent, Keep keep = Keep::WorldPosition);
    bool isDescendantOf(const SceneObject& ancestor) const;
    SceneObject& root();
    // Slash-separated names from the root, for reports and error messages.
    std::string path() const;
    Scene* scene() const { return scene_; }
    bool isDormant() const { return dormant_; }

    // --- transform, local ---
    const Vec3& localPosition() const { return localPosition_; }
    void setLocalPosition(const Vec3& p);
    const Vec3& localEulerAngles() const { return localEuler_; }
    void setLocalEulerAngles(const Vec3& degrees);
    Quat localRotation() const { return quatFromEuler(localEuler_); }
    void setLocalRotation(const Quat& q) { setLocalEulerAngles(eulerFromQuat(q)); }
    const Vec3& localScale() const { return localScale_; }
    void setLocalScale(const Vec3& s);
    // Both at once, marking the children's world transforms stale once (the physics write-back
    // sets both for every moving body at every step).
    void setLocalPose(const Vec3& p, const Vec3& degrees);

    // --- transform, world ---
    Vec3 position() const;
    void setPosition(const Vec3& p);
    Quat rotation() const;
    void setRotation(const Quat& q);
    Vec3 eulerAngles() const { return eulerFromQuat(rotation()); }
    void setEulerAngles(const Vec3& degrees) { setRotation(quatFromEuler(degrees)); }
    // Product of the scales up the chain (rotations ignored), as a 2D game reads it.
    Vec3 lossyScale() const;
    const glm::mat4& localToWorld() const;
    glm::mat4 worldToLocal() const;
    Vec3 transformPoint(const Vec3& local) const;
    Vec3 inverseTransformPoint(const Vec3& world) const;
    Vec3 transformDirection(const Vec3& localDir) const;  // rotation only
    Vec3 right() const { return transformDirection({1, 0, 0}); }
    Vec3 up() const { return transformDirection({0, 1, 0}); }

    // Moves by v along the object's own axes (Space::Self) or the world's.
    void translate(const Vec3& v, Space space = Space::Self);
    // Turns by the given angles: about the object's own axes or the world's.
    void rotate(const Vec3& degrees, Space space = Space::Self);
    // Turns the object about a world point and world axis, moving and rotating it.
    void rotateAround(const Vec3& point, const Vec3& axis, float degrees);
    // Bumped every time this object's world pose may have changed (its own or an ancestor's
    // write). Physics compares it to notice code that moved a body's transform.
    uint64_t transformVersion() const;
    // A flag this object raises at every write of its local transform or of its parent, for one
    // watcher at a time (nullptr: none): the physics body on the object lowers it when it takes
    // the object's pose, and while it stays down need not read the object to know nobody moved
    // it. The watcher clears this before the flag's memory goes.
    void watchLocalWrites(bool* flag) { writeFlag_ = flag; }
    bool* localWritesWatcher() const { return writeFlag_; }

    // --- behaviours ---
    const std::vector<std::unique_ptr<Behaviour>>& behaviours() const { return behaviours_; }
    template <class T>
    T* get() const {
        for (auto& b : behaviours_)
            if (auto* t = dynamic_cast<T*>(b.get()); t && !t->dying()) return t;
        return nullptr;
    }
    template <class T>
    T* getInChildren(bool includeInactive = false) const;
    template <class T>
    void getAllInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    template <class T>
    T* getInParent() const {
        for (auto* o = this; o; o = o->parent_)
            if (auto* t = o->get<T>()) return t;
        return nullptr;
    }
    // Adds a behaviour made in code; on an active object its onCreate and onEnable run at once.
    template <class T>
    T& add() {
        auto b = makeBehaviour<T>();
        T& ref = *b;
        addBehaviour(std::move(b));
        return ref;
    }
    Behaviour& addBehaviour(std::unique_ptr<Behaviour> b);

    // Visits this object and its descendants (not dying ones), parents before children.
    template <class F>
    void visit(F&& f, bool includeInactive = true) {
        if (dying() || (!includeInactive && !activeInHierarchy_)) return;
        f(*this);
        for (size_t i = 0; i < children_.size(); ++i) children_[i]->visit(f, includeInactive);
    }

    // A hint that whether this object is active is asked soon. Changes nothing.
    void prefetchActivity() const { __builtin_prefetch(&activeInHierarchy_); }
    // A hint that this object's transform is read or written soon (loops over many renderers
    // or bodies ask for the ones a few steps ahead, so their objects are in the cache when
    // reached). Changes nothing.
    void prefetchTransform() const {
        __builtin_prefetch(&localPosition_);
        __builtin_prefetch(&children_);
        __builtin_prefetch(&world_);
    }
    // The same for what marking this object's world stale reads of its children (a write to a
    // clean object goes on to them), in two stages, each a few steps after the one before it
    // (each reads what the one before fetched): the list of children after prefetchTransform,
    // then each child's flag.
    void prefetchChildList() const {
        if (!children_.empty()) __builtin_prefetch(children_.data());
    }
    void prefetchChildrenDirtyFlags() const {
        for (const auto& c : children_) __builtin_prefetch(&c->worldDirty_);
    }

private:
    friend class Engine;
    friend class Scene;
    friend struct SceneObjectAccess;

    void markWorldDirty();
    void localChanged();
    void updateWorld() const;
    void refreshActiveInHierarchy(bool parentActive, std::vector<Behaviour*>& activated,
                                  std::vector<Behaviour*>& deactivated);
    std::unique_ptr<SceneObject> detachChild(SceneObject& c);

    std::string name_;
    std::string tag_ = "Untagged";
    Lifetime life_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool dormant_ = false;
    Scene* scene_ = nullptr;
    std::vector<std::unique_ptr<Behaviour>> behaviours_;

    // The transform, in three cache lines of its own: the physics write-back and sync go over
    // thousands of objects at every step and read or write the first (the local values, the
    // dirty flag and the parent) and, for a clean object, the children of the second; drawing
    // reads all three. Spread over five, every pass waited on memory for more of them.
    alignas(64) Vec3 localPosition_{0, 0, 0};
    Vec3 localEuler_{0, 0, 0};
    Vec3 localScale_{1, 1, 1};
    mutable bool worldDirty_ = true;
    SceneObject* parent_ = nullptr;
    mutable uint64_t version_ = 0;
    bool* writeFlag_ = nullptr;  // see watchLocalWrites; in the line every write touches
    alignas(64) std::vector<std::unique_ptr<SceneObject>> children_;
    mutable Quat worldRotation_{1, 0, 0, 0};
    mutable Vec3 lossyScale_{1, 1, 1};
    alignas(64) mutable glm::mat4 world_{1.0f};
};

// Tree surgery for loaders and cloning, outside any scene.
struct SceneObjectAccess {
    static void attach(SceneObject& parent, std::unique_ptr<SceneObject> child);
    static void setDormant(SceneObject& root, bool dormant);
};

template <class T>
T* SceneObject::getInChildren(bool includeInactive) const {
    if (dying() || (!includeInactive && !activeInHierarchy_ && !dormant_)) return nullptr;
    if (auto* t = get<T>()) return t;
    for (auto& c : children_)
        if (auto* t = c->getInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
void SceneObject::getAllInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (dying() || (!includeInactive && !activeInHierarchy_ && !dormant_)) return;
    for (auto& b : behaviours_)
        if (auto* t = dynamic_cast<T*>(b.get()); t && !t->dying()) out.push_back(t);
    for (auto& c : children_) c->getAllInChildren(out, includeInactive);
}

}  // namespace sy
