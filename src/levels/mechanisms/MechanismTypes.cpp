/*
 * Makes the level mechanisms known to the reflection system, each under a string name. It holds no
 * state and does nothing until registerMechanismTypes is called. A new mechanism needs both its
 * header included above and its own line in that function.
 */
#include "levels/mechanisms/MechanismTypes.h"

#include "levels/mechanisms/AutoMoveAndRotate.h"
#include "levels/mechanisms/BorderScript.h"
#include "levels/mechanisms/CutMouse.h"
#include "levels/mechanisms/Door.h"
#include "levels/mechanisms/InPortal.h"
#include "levels/mechanisms/Intro31.h"
#include "levels/mechanisms/Movement.h"
#include "levels/mechanisms/OutPortal.h"
#include "levels/mechanisms/RopeScript.h"
#include "levels/mechanisms/SpikeBall.h"
#include "levels/mechanisms/TrignometricMovement.h"
#include "levels/mechanisms/TrignometricRotation.h"
#include "levels/mechanisms/TrignometricScale.h"
#include "levels/mechanisms/TurnOnPortal.h"
#include "levels/mechanisms/WayMovement.h"
#include "levels/mechanisms/WayPoints.h"
#include "levels/mechanisms/Wheel.h"
#include "levels/mechanisms/WheelRot.h"
#include "levels/mechanisms/buttonScript.h"
#include "platform/core/Reflect.h"

namespace sy {

// Each string is written out separately from the class, so renaming a class does not rename its
// registered type. Spelling and letter case count as they stand, as in buttonScript with its small
// b or TrignometricMovement; data that refers to a type by name has to use the same text.
void registerMechanismTypes() {
    registerType<SpikeBall>("SpikeBall");
    registerType<BorderScript>("BorderScript");
    registerType<Door>("Door");
    registerType<buttonScript>("buttonScript");
    registerType<CutMouse>("CutMouse");
    registerType<RopeScript>("RopeScript");
    registerType<InPortal>("InPortal");
    registerType<OutPortal>("OutPortal");
    registerType<TurnOnPortal>("TurnOnPortal");
    registerType<WayPoints>("WayPoints");
    registerType<WayMovement>("WayMovement");
    registerType<Movement>("Movement");
    registerType<TrignometricMovement>("TrignometricMovement");
    registerType<TrignometricRotation>("TrignometricRotation");
    registerType<TrignometricScale>("TrignometricScale");
    registerType<AutoMoveAndRotate>("AutoMoveAndRotate");
    registerType<Intro31>("Intro31");
    registerType<Wheel>("Wheel");
    registerType<WheelRot>("WheelRot");
}

}  // namespace sy
