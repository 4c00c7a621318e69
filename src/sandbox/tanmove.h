// Moves an object along a fixed path about its start: x and y by the tangent of time times
// their frequencies (so they run off and jump back once per half period), z by the sine.
// Angles in radians, time since the scene was loaded. A step whose result is not finite (the
// tangent at its pole) keeps the last position instead of sending the object to infinity.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"

namespace sy {

template <class>
class TypeBuilder;

class tanmove : public Behaviour {
public:
    Vec3 Distance{0, 0, 0};
    Vec3 MovementFrequency{0, 0, 0};
    Vec3 Moveposition{0, 0, 0};  // the last computed position
    Vec3 startPosition{0, 0, 0};

    static void reflect(TypeBuilder<tanmove>& t);
    void onStart() override;
    void onUpdate() override;

    // The position on the path at t seconds; false when it is not finite.
    bool positionAt(double t, Vec3& out) const;
};

}  // namespace sy
