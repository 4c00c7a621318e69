#include "levels/mechanisms/Door.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "levels/mechanisms/MechanismRules.h"
#include "platform/core/Engine.h"
#include "platform/core/Reflect.h"
#include "platform/core/SceneObject.h"

namespace sy {

std::vector<std::pair<DoorState, const char*>> enumNames(DoorState) {
    return {{DoorState::Close, "Close"}, {DoorState::Open, "Open"}, {DoorState::None, "None"}};
}

void Door::reflect(TypeBuilder<Door>& t) {
    t.field("DoorLeft", &Door::DoorLeft).field("DoorRight", &Door::DoorRight).field("doorState", &Door::doorState);
    t.field("leftpos", &Door::leftpos).field("rightpos", &Door::rightpos).field("t1", &Door::t1).field("t2", &Door::t2);
}

// Both panels and both markers of the state are needed; a door wired short stands still
// rather than reading past its marker lists.
bool Door::wired(size_t index) {
    const bool ok = DoorLeft && DoorRight && leftpos.size() >= 2 && rightpos.size() >= 2 && leftpos[index] &&
                    rightpos[index];
    if (!ok) reportOnce(reported_, "Door", "needs both panels and two markers (closed, open) on each side");
    return ok;
}

void Door::onUpdate() {
    if (doorState == DoorState::None) {
        t1 = 0;
        t2 = 0;
        return;
    }
    const bool closing = doorState == DoorState::Close;
    const size_t index = closing ? 0 : 1;
    if (!wired(index)) return;
    float& factor = closing ? t1 : t2;
    factor += time().deltaTime / 10;
    const float f = std::clamp(factor, 0.0f, 1.0f);
    SceneObject& left = *DoorLeft;
    SceneObject& right = *DoorRight;
    const SceneObject& leftMarker = *leftpos[index];
    const SceneObject& rightMarker = *rightpos[index];
    left.setLocalPosition(left.localPosition() + (leftMarker.localPosition() - left.localPosition()) * f);
    right.setLocalPosition(right.localPosition() + (rightMarker.localPosition() - right.localPosition()) * f);
    // Only the left panel ends the move; the right one stops wherever it is then.
    if (glm::distance(left.position(), leftMarker.position()) < kArrival) doorState = DoorState::None;
}

}  // namespace sy
