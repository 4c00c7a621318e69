// A simple rope: a two-point line from this object to an anchor, redrawn after every frame's
// updates, so it follows the anchor in the frame the anchor moves. Both points are local
// positions, so the rope and its anchor are expected to share one parent.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace sy {

template <class>
class TypeBuilder;
class LineRenderer;

class RopeScript : public Behaviour {
public:
    Ref<LineRenderer> thisLinerenderer;  // its own, looked up when enabled
    Ref<SceneObject> pos;                // the anchor

    static void reflect(TypeBuilder<RopeScript>& t);
    void onEnable() override;
    void onLateUpdate() override;

private:
    bool reported_ = false;
};

}  // namespace sy
