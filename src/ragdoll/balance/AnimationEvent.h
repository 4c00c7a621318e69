// Lets an animation clip switch its own object off through an event.
#pragma once

#include "platform/core/Behaviour.h"

namespace sy {

template <class>
class TypeBuilder;

class AnimationEvent : public Behaviour {
public:
    static void reflect(TypeBuilder<AnimationEvent>& t);
    void AnimtionOff();
};

}  // namespace sy
