// The scene's one path: its children, in child order, become the waypoints every WayMovement
// follows. The path is shared through a static list that the WayPoints owning it empties when
// it goes, so a later scene without a path never reads the waypoints of one that was unloaded.
// With several WayPoints in a scene, the last one created owns the path.
#pragma once

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace sy {

class WayPoints : public Behaviour {
public:
    static std::vector<Ref<SceneObject>> points;

    void onCreate() override;
    void onDestroy() override;

private:
    static Ref<WayPoints> owner_;
};

}  // namespace sy
