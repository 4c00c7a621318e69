/*
 * Turns the object in proportion to frame time: a frame of 0.02 seconds adds 3.6 degrees.
 */
#include "levels/mechanisms/WheelRot.h"

#include "platform/core/Engine.h"
#include "platform/core/Reflect.h"
#include "platform/core/SceneObject.h"

namespace sy {

void WheelRot::onUpdate() { object().rotate({0, time().deltaTime * kDegreesPerSecond, 0}, Space::Self); }

}  // namespace sy
