// Swings its object's local position around where it stood before the first frame: each axis
// start + amplitude x sin(t x frequency), t the time since the scene was loaded. With `circular`
// the y axis uses the cosine, so x and y together run on an ellipse (a circle for equal
// amplitudes and frequencies) instead of a straight diagonal.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"

namespace sy {

template <class>
class TypeBuilder;

class TrignometricMovement : public Behaviour {
public:
    Vec3 Distance{0, 0, 0};           // amplitude per axis
    Vec3 MovementFrequency{0, 0, 0};  // radians per second per axis
    Vec3 Moveposition{0, 0, 0};       // the local position written each frame
    Vec3 startPosition{0, 0, 0};      // the local position before the first frame
    bool circular = false;

    static void reflect(TypeBuilder<TrignometricMovement>& t);
    void onStart() override;
    void onUpdate() override;
};

}  // namespace sy
