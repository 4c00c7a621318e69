/*
 * Binds each sandbox behaviour class to the string that scene and template files use for it. The
 * strings repeat the class names letter for letter, odd spellings and lower-case initials
 * included, and changing one would break the files that still use the old name. A new behaviour
 * needs both its include and an entry here.
 */
#include "sandbox/SandboxTypes.h"

#include "platform/core/Reflect.h"
#include "sandbox/CameraPin.h"
#include "sandbox/CarSelect.h"
#include "sandbox/CharactorSelection.h"
#include "sandbox/PadBodyPicker.h"
#include "sandbox/PlayerSelect.h"
#include "sandbox/ShopCharactor.h"
#include "sandbox/ShopSystem.h"
#include "sandbox/UIForFreeToPlay.h"
#include "sandbox/ViewGestures.h"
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
    registerType<UIForFreeToPlay>("UIForFreeToPlay");
    registerType<PlayerSelect>("PlayerSelect");
    // Its reflect is empty, so it offers scene data no fields to fill and no operations to bind.
    registerType<PadBodyPicker>("PadBodyPicker");
    registerType<CarSelect>("CarSelect");
    registerType<CharactorSelection>("CharactorSelection");
    registerType<ShopSystem>("ShopSystem");
    // The base ShopPanel has no entry; ShopCharactor's own reflect lists the inherited fields and
    // operations.
    registerType<ShopCharactor>("ShopCharactor");
    registerType<ViewGestures>("ViewGestures");
}

}  // namespace sy
