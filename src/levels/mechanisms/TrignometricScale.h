// Pulses its object's local scale around the scale it had before the first frame: each
// component start + limit x sin(t x frequency), t the time since the scene was loaded.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"

namespace sy {

template <class>
class TypeBuilder;

class TrignometricScale : public Behaviour {
public:
    Vec3 ScaleLimit{0, 0, 0};      // amplitude per axis
    Vec3 ScaleFrequency{0, 0, 0};  // radians per second per axis
    Vec3 FinalScale{1, 1, 1};      // the local scale written each frame
    Vec3 StartScale{1, 1, 1};      // the local scale before the first frame

    static void reflect(TypeBuilder<TrignometricScale>& t);
    void onStart() override;
    void onUpdate() override;
};

}  // namespace sy
