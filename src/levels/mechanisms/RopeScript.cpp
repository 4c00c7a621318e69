#include "levels/mechanisms/RopeScript.h"

#include "levels/mechanisms/MechanismRules.h"
#include "platform/core/Reflect.h"
#include "platform/core/SceneObject.h"
#include "platform/render/LineRenderer.h"

namespace sy {

void RopeScript::reflect(TypeBuilder<RopeScript>& t) {
    t.field("thisLinerenderer", &RopeScript::thisLinerenderer).field("pos", &RopeScript::pos);
}

void RopeScript::onEnable() { thisLinerenderer.reset(object().get<LineRenderer>()); }

void RopeScript::onLateUpdate() {
    LineRenderer* line = thisLinerenderer.get();
    SceneObject* anchor = pos.get();
    if (!line || !anchor) {
        // An anchor cut away or destroyed in play just ends the drawing; one never set is a
        // fault of the scene.
        if (!line) reportOnce(reported_, "RopeScript", "no line renderer to draw with");
        else if (!pos.wasSet()) reportOnce(reported_, "RopeScript", "no anchor (pos) to draw the rope to");
        return;
    }
    if (line->positionCount() != 2) line->setPositionCount(2);
    line->setPosition(0, object().localPosition());
    line->setPosition(1, anchor->localPosition());
}

}  // namespace sy
