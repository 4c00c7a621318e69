// Sits on explosion objects. A balanced body part it touches loses its balance for 3 seconds
// and gets one step's shove: the explosion's own world position scaled by `speed`, negated
// when the explosion is right of the part. The shove does not point away from the blast (the
// blast templates' point effector does that); see RagdollRules.h.
//
// The 3 seconds are counted by a routine of this explosion object: if the object is switched
// off or destroyed first, the balance stays off. Blast templates therefore keep the object
// alive past 3 seconds.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace sy {

template <class>
class TypeBuilder;
class Balance;

class ExplosionImpect : public Behaviour {
public:
    static constexpr float kBalanceOffSeconds = 3;

    Vec2 Force{0, 0};  // overwritten at every contact with this object's world (x, y)
    float speed = 1;

    static void reflect(TypeBuilder<ExplosionImpect>& t);
    void onContactBegin(const Contact& contact) override;

    // Waits 3 seconds of game time, then enables `other` again.
    Routine ReBalance(Ref<Balance> other);
};

}  // namespace sy
