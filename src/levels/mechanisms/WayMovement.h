// Carries its object along the scene's path (WayPoints) at a constant speed, switching to the
// next waypoint in the first frame that ends within 0.3 units of the current one, and starting
// over at the first after the last. Waypoints destroyed during play are skipped; a scene
// without a path is a setup fault that is logged once, and the mover then stands still.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace sy {

template <class>
class TypeBuilder;

class WayMovement : public Behaviour {
public:
    static constexpr float kReach = 0.3f;  // world units: a waypoint this close counts as reached

    float speed = 5;          // world units per second
    Ref<SceneObject> target;  // the waypoint being approached
    int waypointindex = 0;    // index of target in WayPoints::points

    static void reflect(TypeBuilder<WayMovement>& t);
    void onStart() override;
    void onUpdate() override;

    // Moves on to the next waypoint that still exists (from the last back to the first).
    void Nextpoint();

private:
    bool pathFound();

    bool reported_ = false;
};

}  // namespace sy
