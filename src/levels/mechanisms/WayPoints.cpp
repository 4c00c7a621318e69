#include "levels/mechanisms/WayPoints.h"

#include "platform/core/SceneObject.h"

namespace sy {

std::vector<Ref<SceneObject>> WayPoints::points;
Ref<WayPoints> WayPoints::owner_;

void WayPoints::onCreate() {
    points.clear();
    for (size_t i = 0; i < object().childCount(); ++i) points.emplace_back(object().child(i));
    owner_.reset(this);
}

void WayPoints::onDestroy() {
    // A Ref reads empty once its target is dying, so compare with the raw owner we set.
    if (owner_.wasSet() && (owner_.get() == this || !owner_)) {
        points.clear();
        owner_.reset();
    }
}

}  // namespace sy
