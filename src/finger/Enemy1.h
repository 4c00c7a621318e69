// A single enemy of a finger-mode group: it spins, and may circle around a target point or
// follow another enemy as its shadow. It moves whatever the run state.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace sy {

template <class>
class TypeBuilder;

class Enemy1 : public Behaviour {
public:
    float m_rotateSpeed = 1.2f;  // spin speed factor
    float m_direction = -1;      // -1 clockwise, +1 anticlockwise
    Ref<SceneObject> target;     // the centre to circle around
    Ref<SceneObject> entity;     // the enemy a shadow follows
    float speedRotateAroundAnObject = 1;  // degrees per second
    bool rotatingAroundAnObject = false;
    bool isShadow = false;

    static void reflect(TypeBuilder<Enemy1>& t);

    void onUpdate() override;

    // Where a shadow sits from the enemy it follows.
    static constexpr float kShadowX = 0.088f;
    static constexpr float kShadowY = -0.119f;
};

}  // namespace sy
