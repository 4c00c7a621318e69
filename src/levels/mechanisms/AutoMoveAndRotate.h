// Turns its object about its own x, y and z axes at constant speeds, degrees per second.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"

namespace sy {

template <class>
class TypeBuilder;

class AutoMoveAndRotate : public Behaviour {
public:
    Vec3 Speed{0, 0, 0};  // degrees per second about the object's own axes

    static void reflect(TypeBuilder<AutoMoveAndRotate>& t);
    void onUpdate() override;
};

}  // namespace sy
