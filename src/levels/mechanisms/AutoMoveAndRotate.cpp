/*
 * Scales the turn by the frame time to keep the speed independent of the frame rate: 90 degrees
 * per second over 0.02 seconds turns 1.8 degrees.
 */
#include "levels/mechanisms/AutoMoveAndRotate.h"

#include "platform/core/Engine.h"
#include "platform/core/Reflect.h"
#include "platform/core/SceneObject.h"

namespace sy {

void AutoMoveAndRotate::reflect(TypeBuilder<AutoMoveAndRotate>& t) { t.field("Speed", &AutoMoveAndRotate::Speed); }

void AutoMoveAndRotate::onUpdate() { object().rotate(Speed * time().deltaTime, Space::Self); }

}  // namespace sy
