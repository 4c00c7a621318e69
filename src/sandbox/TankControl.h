// A tank's barrel, turned within 10 degrees either way about the axis facing the viewer.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace sy {

template <class>
class TypeBuilder;

class TankControl : public Behaviour {
public:
    static constexpr float kBarrelLimit = 10;

    Ref<SceneObject> Barrel;

    static void reflect(TypeBuilder<TankControl>& t);

    // Sets the barrel to f degrees when -10 <= f <= 10; otherwise (NaN too) nothing.
    void BarrelMove(float f);
};

// The barrel rule on its own, for the control panel's slider: false leaves the barrel alone.
bool turnBarrel(SceneObject* barrel, float degrees);

}  // namespace sy
