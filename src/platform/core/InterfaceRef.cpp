/*
 * Finds the first live behaviour a predicate accepts by walking each root depth first, an object
 * before its children, and stopping at the first hit.
 */
#include "platform/core/InterfaceRef.h"

#include "platform/core/Engine.h"

namespace sy {

namespace {

Behaviour* firstIn(const SceneObject& o, bool (*match)(const Behaviour&)) {
    // Returning here prunes the whole subtree, so the children of a dying or inactive object are
    // not visited.
    if (o.dying() || !o.activeInHierarchy()) return nullptr;
    for (auto& b : o.behaviours())
        if (!b->dying() && match(*b)) return b.get();
    for (size_t i = 0; i < o.childCount(); ++i)
        if (Behaviour* found = firstIn(*o.child(i), match)) return found;
    return nullptr;
}

Behaviour* firstIn(const Scene& s, bool (*match)(const Behaviour&)) {
    for (size_t i = 0; i < s.rootCount(); ++i)
        if (Behaviour* found = firstIn(*s.root(i), match)) return found;
    return nullptr;
}

}  // namespace

Behaviour* findFirstBehaviour(bool (*match)(const Behaviour&)) {
    Engine& e = engine();
    if (Behaviour* found = firstIn(e.activeScene(), match)) return found;
    return firstIn(e.persistentScene(), match);
}

}  // namespace sy
