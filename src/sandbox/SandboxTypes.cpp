#include "sandbox/SandboxTypes.h"

#include "platform/core/Reflect.h"
#include "sandbox/CameraPin.h"
#include "sandbox/Manger.h"
#include "sandbox/CarDamge.h"
#include "sandbox/Drag.h"
#include "sandbox/DragThrow.h"
#include "sandbox/GroundDrag.h"
#include "sandbox/MovementStick.h"
#include "sandbox/SpecialPower.h"
#include "sandbox/TankControl.h"
#include "sandbox/carController.h"
#include "sandbox/tanmove.h"

namespace sy {

void registerSandboxTypes() {
    registerType<Manger>("Manger");
    registerType<DragThrow>("DragThrow");
    registerType<GroundDrag>("GroundDrag");
    registerType<Drag>("Drag");
    registerType<CameraPin>("CameraPin");
    registerType<MovementStick>("MovementStick");
    registerType<carController>("carController");
    registerType<CarDamge>("CarDamge");
    registerType<TankControl>("TankControl");
    registerType<SpecialPower>("SpecialPower");
    registerType<tanmove>("tanmove");
}

}  // namespace sy
