/*
 * Implements the object tree: ownership, path lookup, activity, transforms and attached
 * behaviours. Parents own their children, while parent_ and scene_ point back without owning.
 * Transform setters store local values and mark the subtree dirty; world values are rebuilt
 * through the parent chain when next read. Activity changes are first written through the subtree
 * and collected in lists, and only then reported to the current engine, so the flags already agree
 * when it is told.
 */
#include "platform/core/SceneObject.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

namespace sy {
namespace {
// One counter for all objects, so each rebuilt world matrix gets a number that no earlier rebuild
// had.
uint64_t gTransformVersion = 0;
}

SceneObject::SceneObject(std::string name) : name_(std::move(name)) {}

SceneObject::~SceneObject() {
    // Children first, then our own behaviours, so a behaviour's destructor may still read its object.
    children_.clear();
    behaviours_.clear();
}

// --- activity ---

void SceneObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    // Without a scene or while dormant only the object's own flag is stored; a later refresh takes
    // it into account.
    if (dormant_ || !scene_) return;
    std::vector<Behaviour*> on, off;
    const bool parentActive = parent_ ? parent_->activeInHierarchy_ : true;
    refreshActiveInHierarchy(parentActive, on, off);
    if (Engine* e = Engine::current()) {
        if (!off.empty()) e->deactivated(off);
        if (!on.empty()) e->activated(on);
    }
}

// Recomputes activity from the top down and lists the behaviours of objects whose state changed,
// parents before children. When a parent is switched off, a child whose own flag was already off
// does not change and is not listed.
void SceneObject::refreshActiveInHierarchy(bool parentActive, std::vector<Behaviour*>& activated,
                                           std::vector<Behaviour*>& deactivated) {
    const bool now = parentActive && activeSelf_ && !dormant_ && scene_ != nullptr && !dying();
    if (now != activeInHierarchy_) {
        activeInHierarchy_ = now;
        for (auto& b : behaviours_) (now ? activated : deactivated).push_back(b.get());
    }
    // Goes on even when this object did not change, because a newly attached child may still carry
    // an outdated flag.
    for (auto& c : children_) c->refreshActiveInHierarchy(now, activated, deactivated);
}

// --- hierarchy ---

SceneObject* SceneObject::findChild(std::string_view path) const {
    const SceneObject* at = this;
    while (!path.empty() && at) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const SceneObject* next = nullptr;
        // The first living match is final: with two children named "A", "A/B" is searched only in
        // the first. Scene::find does try the next root of the same name.
        for (auto& c : at->children_)
            if (!c->dying() && c->name_ == part) {
                next = c.get();
                break;
            }
        at = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    // An empty path never leaves this object and gives null, not the object itself.
    return const_cast<SceneObject*>(at == this ? nullptr : at);
}

size_t SceneObject::siblingIndex() const {
    if (!parent_) return 0;
    for (size_t i = 0; i < parent_->children_.size(); ++i)
        if (parent_->children_[i].get() == this) return i;
    return 0;
}

bool SceneObject::isDescendantOf(const SceneObject& ancestor) const {
    for (const SceneObject* p = parent_; p; p = p->parent_)
        if (p == &ancestor) return true;
    return false;
}

SceneObject& SceneObject::root() {
    SceneObject* r = this;
    while (r->parent_) r = r->parent_;
    return *r;
}

std::string SceneObject::path() const {
    return parent_ ? parent_->path() + "/" + name_ : name_;
}

// Passes ownership to the caller, or gives null if c is not a direct child. The subtree keeps its
// scene_ and dormant_, which the caller has to bring up to date.
std::unique_ptr<SceneObject> SceneObject::detachChild(SceneObject& c) {
    auto it = std::find_if(children_.begin(), children_.end(), [&](auto& p) { return p.get() == &c; });
    if (it == children_.end()) return nullptr;
    auto owned = std::move(*it);
    children_.erase(it);
    owned->parent_ = nullptr;
    return owned;
}

// Moves the object with its subtree under parent, or among the scene's roots when parent is null.
void SceneObject::setParent(SceneObject* parent, Keep keep) {
    if (parent == parent_) return;
    // A cycle would make the subtree own itself and cut it off from the scene.
    if (parent == this || (parent && parent->isDescendantOf(*this))) {
        log::error("cannot make '", name_, "' a child of its own descendant '", parent->name_, "'");
        return;
    }
    // Read while the old parent is still linked, because a dirty transform is rebuilt through
    // parent_.
    const Vec3 worldPos = position();
    const Quat worldRot = rotation();
    const Vec3 worldScale = lossyScale();

    std::unique_ptr<SceneObject> owned;
    if (parent_) owned = parent_->detachChild(*this);
    else if (scene_) owned = scene_->release(*this);
    // Happens for an object with neither parent nor scene, such as the root of a free-standing
    // tree.
    if (!owned) {
        log::error("object '", name_, "' has no owner to move from");
        return;
    }
    Scene* targetScene = parent ? parent->scene_ : scene_;
    if (parent) {
        owned->parent_ = parent;
        parent->children_.push_back(std::move(owned));
    } else if (targetScene) {
        targetScene->adopt(std::move(owned));
    }
    visit([&](SceneObject& o) { o.scene_ = targetScene; o.dormant_ = parent ? parent->dormant_ : dormant_; });

    if (keep == Keep::WorldPosition) {
        setPosition(worldPos);
        setRotation(worldRot);
        // Divides out the parent's scale: world 6 under a parent of 2 gives local 3. On an axis
        // where the parent's scale is 0 the world value is used as it is, avoiding a division by
        // zero.
        const Vec3 ps = parent ? parent->lossyScale() : Vec3(1);
        setLocalScale({ps.x != 0 ? worldScale.x / ps.x : worldScale.x, ps.y != 0 ? worldScale.y / ps.y : worldScale.y,
                       ps.z != 0 ? worldScale.z / ps.z : worldScale.z});
    }
    // Needed when the local values are kept: no setter has run then, yet the new parent changes
    // the world matrix.
    localChanged();

    std::vector<Behaviour*> on, off;
    refreshActiveInHierarchy(parent ? parent->activeInHierarchy_ : true, on, off);
    // These hooks run with the new activity flags in place, but before the engine hears of the
    // change.
    visit([](SceneObject& o) {
        for (auto& b : o.behaviours_)
            if (b->hasHook(hook::HierarchyChanged) && !b->dying()) b->onHierarchyChanged();
    });
    if (Engine* e = Engine::current()) {
        if (!off.empty()) e->deactivated(off);
        if (!on.empty()) e->activated(on);
    }
}

// --- transform ---

void SceneObject::markWorldDirty() {
    if (worldDirty_) return;  // invariant: a dirty object's descendants are dirty too
    worldDirty_ = true;
    for (auto& c : children_) c->markWorldDirty();
}

// Rebuilds the cached world values if they are out of date. Bringing the parent up to date first
// means a clean object never sits under a dirty parent, which the early return in markWorldDirty
// relies on.
void SceneObject::updateWorld() const {
    if (!worldDirty_) return;
    const Quat localRot = quatFromEuler(localEuler_);
    // translate × rotate × scale, written out: the rotation's columns times the scale, then the
    // position (the same numbers as the three matrix products, for a fraction of the work).
    glm::mat4 local = glm::mat4_cast(localRot);
    local[0] *= localScale_.x;
    local[1] *= localScale_.y;
    local[2] *= localScale_.z;
    local[3] = glm::vec4(localPosition_, 1.0f);
    if (parent_) {
        // This call must come first: it refreshes the parent, whose worldRotation_ and lossyScale_
        // are then read directly.
        world_ = parent_->localToWorld() * local;
        worldRotation_ = parent_->worldRotation_ * localRot;
        // Multiplied axis by axis, so it is only approximate when a rotated object sits under an
        // unevenly scaled parent.
        lossyScale_ = parent_->lossyScale_ * localScale_;
    } else {
        world_ = local;
        worldRotation_ = localRot;
        lossyScale_ = localScale_;
    }
    version_ = ++gTransformVersion;
    worldDirty_ = false;
}

uint64_t SceneObject::transformVersion() const {
    // Updates first, so a change still waiting to be computed already shows in the number.
    updateWorld();
    return version_;
}

// An object already dirty has dirty descendants (see markWorldDirty), so a second change before
// its matrix is read again need not visit them: a body written twice in a frame, or a child
// written just after its parent, no longer walks its children (each a cache miss).
void SceneObject::localChanged() {
    // Raised on every local change, even when the object is already dirty and the walk below stops
    // at once.
    if (writeFlag_) *writeFlag_ = true;
    markWorldDirty();
}

void SceneObject::setLocalPosition(const Vec3& p) {
    localPosition_ = p;
    localChanged();
}

void SceneObject::setLocalEulerAngles(const Vec3& d) {
    localEuler_ = d;
    localChanged();
}

void SceneObject::setLocalPose(const Vec3& p, const Vec3& d) {
    localPosition_ = p;
    localEuler_ = d;
    localChanged();
}

void SceneObject::setLocalScale(const Vec3& s) {
    localScale_ = s;
    localChanged();
}

const glm::mat4& SceneObject::localToWorld() const {
    updateWorld();
    return world_;
}

// Needs a non-zero scale on each axis up the chain, otherwise the matrix has no inverse.
glm::mat4 SceneObject::worldToLocal() const { return glm::inverse(localToWorld()); }

Vec3 SceneObject::position() const {
    updateWorld();
    return Vec3(world_[3]);
}

void SceneObject::setPosition(const Vec3& p) {
    if (!parent_) return setLocalPosition(p);
    setLocalPosition(Vec3(parent_->worldToLocal() * glm::vec4(p, 1.0f)));
}

Quat SceneObject::rotation() const {
    updateWorld();
    return worldRotation_;
}

void SceneObject::setRotation(const Quat& q) {
    if (!parent_) return setLocalRotation(q);
    // World rotation is parent times local, so local is the parent's inverse times world.
    setLocalRotation(glm::inverse(parent_->rotation()) * q);
}

Vec3 SceneObject::lossyScale() const {
    updateWorld();
    return lossyScale_;
}

Vec3 SceneObject::transformPoint(const Vec3& local) const { return Vec3(localToWorld() * glm::vec4(local, 1.0f)); }

Vec3 SceneObject::inverseTransformPoint(const Vec3& world) const {
    return Vec3(worldToLocal() * glm::vec4(world, 1.0f));
}

// Applies rotation only, so position and scale have no effect and the length is kept.
Vec3 SceneObject::transformDirection(const Vec3& d) const { return rotation() * d; }

void SceneObject::translate(const Vec3& v, Space space) {
    setPosition(position() + (space == Space::Self ? transformDirection(v) : v));
}

void SceneObject::rotate(const Vec3& degrees, Space space) {
    if (space == Space::Self && degrees.x == 0 && degrees.y == 0) {
        // Turning about the own z axis only adds to the z angle (z is applied first), which
        // keeps the written angles readable.
        setLocalEulerAngles({localEuler_.x, localEuler_.y, localEuler_.z + degrees.z});
        return;
    }
    const Quat turn = quatFromEuler(degrees);
    // Order decides the axes: the turn on the right acts about the object's own axes, on the left
    // about the world's.
    if (space == Space::Self) setLocalRotation(localRotation() * turn);
    else setRotation(turn * rotation());
}

// Moves the object on a circle about point and turns it by the same angle: 90 degrees about z at
// the origin takes (1, 0, 0) to (0, 1, 0). The axis may have any length but zero.
void SceneObject::rotateAround(const Vec3& point, const Vec3& axis, float degrees) {
    const Quat turn = glm::angleAxis(degrees * kDegToRad, glm::normalize(axis));
    setPosition(point + turn * (position() - point));
    setRotation(turn * rotation());
}

// --- behaviours ---

Behaviour& SceneObject::addBehaviour(std::unique_ptr<Behaviour> b) {
    Behaviour& ref = *b;
    // The owner and sequence number are set before activated() is called, so the engine receives a
    // fully attached behaviour.
    b->object_ = this;
    if (Engine* e = Engine::current()) b->seq_ = e->nextSequence();
    behaviours_.push_back(std::move(b));
    // On an inactive object the behaviour is only stored; refreshActiveInHierarchy lists it when
    // the object becomes active.
    if (activeInHierarchy_) {
        std::vector<Behaviour*> one{&ref};
        if (Engine* e = Engine::current()) e->activated(one);
    }
    return ref;
}

// Links a child while a tree is being built. Unlike setParent it keeps the local values, calls no
// hooks and leaves activeInHierarchy_ to a later refresh.
void SceneObjectAccess::attach(SceneObject& parent, std::unique_ptr<SceneObject> child) {
    child->parent_ = &parent;
    const bool dormant = parent.dormant_;
    Scene* scene = parent.scene_;
    child->visit([&](SceneObject& o) {
        o.dormant_ = dormant;
        o.scene_ = scene;
    });
    // World values computed while the child had no parent would otherwise stay in use.
    child->localChanged();
    parent.children_.push_back(std::move(child));
}

// Going dormant clears the activity flags without telling the engine. Waking only lifts the block:
// the objects become active at the next refresh.
void SceneObjectAccess::setDormant(SceneObject& root, bool dormant) {
    root.visit([&](SceneObject& o) {
        o.dormant_ = dormant;
        if (dormant) o.activeInHierarchy_ = false;
    });
}

}  // namespace sy
