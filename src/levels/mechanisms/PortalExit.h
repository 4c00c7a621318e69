// What the two ends of a portal pair share: firing the portal's arrow from its exit point with
// the portal's rotation, and remembering the arrows it fired. An exit point may lie inside a
// portal's own trigger; the arrow fired there would enter at once, be taken and fired again on
// every step, so a portal lets the arrows it fired itself pass.
#pragma once

#include <vector>

#include "platform/core/Ref.h"

namespace sy {

class SceneObject;

class PortalExit {
public:
    // Clones `arrow` at the world position of `exit` with the portal's world rotation; nothing
    // when either is missing.
    void fire(const SceneObject& portal, const SceneObject* arrow, const SceneObject* exit);
    bool firedHere(const SceneObject& arrow) const;

private:
    std::vector<Ref<SceneObject>> fired_;
};

}  // namespace sy
