// A spike of a puzzle level. Touching it (as a solid or as a trigger, the same way) tears an
// enemy's part off its body and kills that enemy, sets TNT off, and loses the level when an
// ally touches it. A part of an enemy already dead only comes loose: the spike stops there,
// before its TNT and ally tests.
#pragma once

#include "platform/core/Behaviour.h"

namespace sy {

class SpikeBall : public Behaviour {
public:

    void onContactBegin(const Contact& contact) override;
    void onTriggerEnter(Collider& other) override;

private:
    void touched(SceneObject& other);

    bool reportedPart_ = false;
    bool reportedTnt_ = false;
    bool reportedManager_ = false;
};

}  // namespace sy
