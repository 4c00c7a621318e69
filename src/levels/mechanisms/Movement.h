// Makes an object oscillate: each coordinate of its local position follows its own law of the
// time since the scene was loaded (sine, cosine, tangent or fixed) around `startPosition`, so a
// reloaded scene starts every oscillation in phase. A fixed ("simple") axis keeps the value of
// `Moveposition` set in the scene. The laws take radians; a tangent axis sweeps through ever
// larger offsets and jumps back each time its angle passes an odd multiple of pi/2.
//
// `startPosition` and `Moveposition` are scene data: a scene sets both to the object's local
// position (a cosine axis then starts one amplitude away from it).
#pragma once

#include <utility>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"

namespace sy {

template <class>
class TypeBuilder;

enum class XTransform { Sin = 0, Cos = 1, Tan = 2, simple = 3 };
enum class Ytransform { Sin = 0, Cos = 1, Tan = 2, simple = 3 };
enum class Ztransform { Sin = 0, Cos = 1, Tan = 2, simple = 3 };
std::vector<std::pair<XTransform, const char*>> enumNames(XTransform);
std::vector<std::pair<Ytransform, const char*>> enumNames(Ytransform);
std::vector<std::pair<Ztransform, const char*>> enumNames(Ztransform);

class Movement : public Behaviour {
public:
    XTransform xtrans = XTransform::simple;
    float XMove = 0;  // amplitude of x
    float XFreq = 0;  // angular frequency of x, radians per second
    Ytransform ytrans = Ytransform::simple;
    float YMove = 0;
    float YFreq = 0;
    Ztransform ztrans = Ztransform::simple;
    float ZMove = 0;
    float ZFreq = 0;
    Vec3 MovementFrequency{0, 0, 0};  // kept for the scene data; the motion does not read it
    Vec3 Moveposition{0, 0, 0};       // the local position written each frame
    Vec3 startPosition{0, 0, 0};      // centre of the oscillation

    static void reflect(TypeBuilder<Movement>& t);
    void onUpdate() override;

    // The coordinate of one axis at time t under law `law` (0 sin, 1 cos, 2 tan, 3 fixed).
    static float axisAt(int law, float start, float current, float amplitude, float frequency, double t);
};

}  // namespace sy
