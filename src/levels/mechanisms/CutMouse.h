// Turns a finger swipe into a trail and cuts the chain link it crosses. While the finger is
// down, each frame casts a segment from the finger's last world position to its current one
// and asks the chain package to cut at the first solid collider on it, so one swipe cuts at most
// one link per frame and anything solid lying in front of a link (a body part, a crate) shields
// it; triggers over a link (a hint hand) do not. A touch that does not move is a point query: it
// cuts the link under the finger. The trail always joins the last two finger positions and
// shrinks to a point when the finger lifts.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace sy {

template <class>
class TypeBuilder;
class LineRenderer;

class CutMouse : public Behaviour {
public:
    bool cutOn = false;            // a swipe is in progress
    Vec3 oldMouse{0, 0, 0};        // finger world position at the previous frame (z 0)
    Vec3 currentMouse{0, 0, 0};    // finger world position at this frame (z 0)
    Ref<LineRenderer> line;        // the trail, two points

    static void reflect(TypeBuilder<CutMouse>& t);
    void onStart() override;
    void onUpdate() override;

private:
    static Vec3 fingerInWorld();

    bool reported_ = false;
};

}  // namespace sy
