// Swings its object's local rotation angles around those it had before the first frame: each
// angle start + limit x sin(t x frequency), degrees, t the time since the scene was loaded.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"

namespace sy {

template <class>
class TypeBuilder;

class TrignometricRotation : public Behaviour {
public:
    Vec3 AngleLimit{0, 0, 0};         // amplitude, degrees per axis
    Vec3 RotationFrequency{0, 0, 0};  // radians per second per axis
    Vec3 FinalRotation{0, 0, 0};      // the local angles written each frame
    Vec3 StartRotation{0, 0, 0};      // the local angles before the first frame

    static void reflect(TypeBuilder<TrignometricRotation>& t);
    void onStart() override;
    void onUpdate() override;
};

}  // namespace sy
