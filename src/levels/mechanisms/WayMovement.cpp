#include "levels/mechanisms/WayMovement.h"

#include <glm/geometric.hpp>

#include "levels/mechanisms/MechanismRules.h"
#include "levels/mechanisms/WayPoints.h"
#include "platform/core/Engine.h"
#include "platform/core/Reflect.h"
#include "platform/core/SceneObject.h"

namespace sy {

void WayMovement::reflect(TypeBuilder<WayMovement>& t) {
    t.field("speed", &WayMovement::speed).field("target", &WayMovement::target);
    t.field("waypointindex", &WayMovement::waypointindex);
    t.op("Nextpoint", &WayMovement::Nextpoint);
}

void WayMovement::onStart() {
    waypointindex = 0;
    target.reset();
    auto& points = WayPoints::points;
    if (!points.empty()) target = points[0];
    if (!target && !points.empty()) Nextpoint();  // the first waypoint is gone already
}

bool WayMovement::pathFound() {
    if (target) return true;
    // The waypoint being approached was destroyed: go on to the next one still there.
    if (!WayPoints::points.empty()) Nextpoint();
    if (target) return true;
    reportOnce(reported_, "WayMovement", "no path (WayPoints with waypoints) in the scene; standing still");
    return false;
}

void WayMovement::onUpdate() {
    if (!pathFound()) return;
    const Vec3 to = target->position();
    Vec3 d = to - object().position();
    const float length = glm::length(d);
    d = length > 0.00001f ? d / length : Vec3{0, 0, 0};
    // Along the mover's own axes, as the path was laid out for unrotated movers.
    object().translate(d * speed * time().deltaTime, Space::Self);
    if (glm::distance(object().position(), to) <= kReach) Nextpoint();
}

void WayMovement::Nextpoint() {
    const auto& points = WayPoints::points;
    const int n = int(points.size());
    target.reset();
    for (int tries = 0; tries < n && !target; ++tries) {
        waypointindex = waypointindex < n - 1 ? waypointindex + 1 : 0;
        target = points[size_t(waypointindex)];
    }
}

}  // namespace sy
