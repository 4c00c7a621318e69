#include "sandbox/TankControl.h"

#include "platform/core/Reflect.h"

namespace sy {

void TankControl::reflect(TypeBuilder<TankControl>& t) {
    t.field("Barrel", &TankControl::Barrel);
    t.op("BarrelMove", &TankControl::BarrelMove);
}

void TankControl::BarrelMove(float f) { turnBarrel(Barrel.get(), f); }

bool turnBarrel(SceneObject* barrel, float degrees) {
    // Written as a range test so that NaN fails it.
    if (!barrel || !(degrees >= -TankControl::kBarrelLimit && degrees <= TankControl::kBarrelLimit)) return false;
    barrel->setLocalEulerAngles({0, 0, degrees});
    return true;
}

}  // namespace sy
