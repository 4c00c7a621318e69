/*
 * Holds the shared swing and the three behaviours that apply it to local position, Euler angles
 * and scale. Each behaviour records its start value in onStart and then recomputes its result
 * every frame from that start and the scene clock, so no rounding error builds up. onStart has to
 * run before the first onUpdate, and it overwrites whatever the start field held before.
 */
#include "levels/mechanisms/Trignometric.h"

#include <cmath>

#include "levels/mechanisms/TrignometricMovement.h"
#include "levels/mechanisms/TrignometricRotation.h"
#include "levels/mechanisms/TrignometricScale.h"
#include "platform/core/Engine.h"
#include "platform/core/Reflect.h"
#include "platform/core/SceneObject.h"

namespace sy {

// Measuring from the scene load, not from each object's own start, keeps objects with equal
// frequencies in phase even if they begin at different moments.
double secondsSinceSceneLoad() { return time().time - time().sceneLoadTime; }

// The axes are independent. Start 2, amplitude 3 and frequency 2 give 2 + 3 x sin(1), about 4.52,
// at t = 0.5; an axis with zero amplitude or zero frequency stays at its start.
Vec3 sineSwing(const Vec3& start, const Vec3& amplitude, const Vec3& frequency, double t) {
    return {start.x + amplitude.x * float(std::sin(t * frequency.x)),
            start.y + amplitude.y * float(std::sin(t * frequency.y)),
            start.z + amplitude.z * float(std::sin(t * frequency.z))};
}

void TrignometricMovement::reflect(TypeBuilder<TrignometricMovement>& t) {
    using M = TrignometricMovement;
    t.field("Distance", &M::Distance).field("MovementFrequency", &M::MovementFrequency);
    t.field("Moveposition", &M::Moveposition).field("startPosition", &M::startPosition).field("circular", &M::circular);
}

void TrignometricMovement::onStart() { startPosition = object().localPosition(); }

void TrignometricMovement::onUpdate() {
    const double t = secondsSinceSceneLoad();
    Moveposition = sineSwing(startPosition, Distance, MovementFrequency, t);
    // Replaces the sine result for y only. At t = 0 the object therefore sits Distance.y away from
    // its start, not on it.
    if (circular) Moveposition.y = startPosition.y + Distance.y * float(std::cos(t * MovementFrequency.y));
    object().setLocalPosition(Moveposition);
}

void TrignometricRotation::reflect(TypeBuilder<TrignometricRotation>& t) {
    using R = TrignometricRotation;
    t.field("AngleLimit", &R::AngleLimit).field("RotationFrequency", &R::RotationFrequency);
    t.field("FinalRotation", &R::FinalRotation).field("StartRotation", &R::StartRotation);
}

void TrignometricRotation::onStart() { StartRotation = object().localEulerAngles(); }

void TrignometricRotation::onUpdate() {
    FinalRotation = sineSwing(StartRotation, AngleLimit, RotationFrequency, secondsSinceSceneLoad());
    object().setLocalEulerAngles(FinalRotation);
}

void TrignometricScale::reflect(TypeBuilder<TrignometricScale>& t) {
    using S = TrignometricScale;
    t.field("ScaleLimit", &S::ScaleLimit).field("ScaleFrequency", &S::ScaleFrequency);
    t.field("FinalScale", &S::FinalScale).field("StartScale", &S::StartScale);
}

void TrignometricScale::onStart() { StartScale = object().localScale(); }

void TrignometricScale::onUpdate() {
    // A limit larger than the start scale turns the result negative for part of each cycle: start
    // 1 with limit 1.5 goes down to -0.5.
    FinalScale = sineSwing(StartScale, ScaleLimit, ScaleFrequency, secondsSinceSceneLoad());
    object().setLocalScale(FinalScale);
}

}  // namespace sy
