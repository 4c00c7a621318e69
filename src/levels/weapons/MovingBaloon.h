// A balloon-like level piece pushed along a fixed direction: once before its first frame, on
// every MoveThis() the scene binds to its events, and whenever the A key goes down.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"

namespace sy {

template <class>
class TypeBuilder;

class MovingBaloon : public Behaviour {
public:
    bool Move = false;  // cleared before the first frame; nothing else reads it
    Vec2 moveDirection{0, 0};

    static void reflect(TypeBuilder<MovingBaloon>& t);
    void onStart() override;
    void onUpdate() override;
    void MoveThis();
};

}  // namespace sy
