/*
 * Rebuilds the local position every frame from the scene clock instead of adding to the previous
 * one, so the frame rate does not alter the path. onUpdate hands axisAt the law, start, current
 * value, amplitude and frequency of each axis in turn and writes the combined result to the
 * object. The three law enums are separate types with the same enumerators, so a single template
 * supplies their names.
 */
#include "levels/mechanisms/Movement.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Reflect.h"
#include "platform/core/SceneObject.h"

namespace sy {

namespace {
template <class E>
std::vector<std::pair<E, const char*>> lawNames() {
    return {{E::Sin, "Sin"}, {E::Cos, "Cos"}, {E::Tan, "Tan"}, {E::simple, "simple"}};
}
}  // namespace

std::vector<std::pair<XTransform, const char*>> enumNames(XTransform) { return lawNames<XTransform>(); }
std::vector<std::pair<Ytransform, const char*>> enumNames(Ytransform) { return lawNames<Ytransform>(); }
std::vector<std::pair<Ztransform, const char*>> enumNames(Ztransform) { return lawNames<Ztransform>(); }

void Movement::reflect(TypeBuilder<Movement>& t) {
    using M = Movement;
    t.field("xtrans", &M::xtrans).field("XMove", &M::XMove).field("XFreq", &M::XFreq);
    t.field("ytrans", &M::ytrans).field("YMove", &M::YMove).field("YFreq", &M::YFreq);
    t.field("ztrans", &M::ztrans).field("ZMove", &M::ZMove).field("ZFreq", &M::ZFreq);
    t.field("MovementFrequency", &M::MovementFrequency).field("Moveposition", &M::Moveposition);
    t.field("startPosition", &M::startPosition);
}

float Movement::axisAt(int law, float start, float current, float amplitude, float frequency, double t) {
    // The angle is computed in double to keep its precision as t grows. With t = 0.5 and frequency
    // 2 the angle is 1, so law 0 with amplitude 3 gives start + 2.52.
    const double angle = t * double(frequency);
    switch (law) {
        case 0: return start + amplitude * float(std::sin(angle));
        case 1: return start + amplitude * float(std::cos(angle));
        case 2: return start + float(std::tan(angle)) * amplitude;
        // Hands back the value passed in, so onUpdate writes that axis of Moveposition back
        // unchanged.
        default: return current;
    }
}

void Movement::onUpdate() {
    const double t = time().time - time().sceneLoadTime;
    Moveposition.x = axisAt(int(xtrans), startPosition.x, Moveposition.x, XMove, XFreq, t);
    Moveposition.y = axisAt(int(ytrans), startPosition.y, Moveposition.y, YMove, YFreq, t);
    Moveposition.z = axisAt(int(ztrans), startPosition.z, Moveposition.z, ZMove, ZFreq, t);
    object().setLocalPosition(Moveposition);
}

}  // namespace sy
