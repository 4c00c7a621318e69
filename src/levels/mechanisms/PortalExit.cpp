/*
 * Keeps references to the clones it makes: fire adds to the list and firedHere searches it by
 * object address.
 */
#include "levels/mechanisms/PortalExit.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"

namespace sy {

void PortalExit::fire(const SceneObject& portal, const SceneObject* arrow, const SceneObject* exit) {
    if (!arrow || !exit) return;
    // Drops references to arrows that are gone, so they do not pile up over many shots.
    std::erase_if(fired_, [](const Ref<SceneObject>& r) { return !r; });
    SceneObject& clone = instantiate(*arrow, exit->position(), portal.rotation());
    fired_.emplace_back(&clone);
}

bool PortalExit::firedHere(const SceneObject& arrow) const {
    return std::any_of(fired_.begin(), fired_.end(), [&](const Ref<SceneObject>& r) { return r.get() == &arrow; });
}

}  // namespace sy
