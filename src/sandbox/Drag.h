// A plain drag: the object follows the finger with the touched point pinned under it and stays
// on the z = 0 plane. It neither spins nor throws; `speed` and `Force` are kept as scene data.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace sy {

template <class>
class TypeBuilder;
class RigidBody;

class Drag : public Behaviour {
public:
    Ref<RigidBody> rigidbody2;
    Vec3 screenPoint{0, 0, 0};
    Vec3 offset{0, 0, 0};
    Vec3 oldMouse{0, 0, 0};
    Vec3 mouseSpeed{0, 0, 0};
    float speed = 5;
    float Force = 0;

    static void reflect(TypeBuilder<Drag>& t);
    void onStart() override;
    void onPointerDown() override;
    void onPointerDrag() override;
};

}  // namespace sy
