// The life of a blast object. ExplosionImpect hands back a knocked-out balance only if the
// explosion object still exists 3 seconds later, so the blast must outlive that; but its solid
// collider should touch bodies in one physics step only (a blast is a moment, not a wall).
// BlastWave switches the object's own solid collider off once it has been through a physics
// step, stops the point effectors below it after `pushTime`, and destroys the object after
// `lifeTime` seconds of game time.
//
// A blast also hits the breakable buildings in its area, once, at that same moment. A building
// stands on a collider without a body, as the blast does, and physics never makes a contact
// between two such colliders; so the blast looks for them itself: every impact component
// (destructible-sprite package) on a solid collider inside one of the blast's own solid circles
// gets one impact by this object, at the point of that collider's box nearest the blast's
// centre. A building's damage handler then reads the Damage on this object like any other hit.
#pragma once

#include "platform/core/Behaviour.h"

namespace sy {

template <class>
class TypeBuilder;

class BlastWave : public Behaviour {
public:
    float pushTime = 0.1f;  // seconds the point effectors push
    float lifeTime = 4.0f;  // seconds until the object goes; more than the 3 of a knocked balance

    static void reflect(TypeBuilder<BlastWave>& t);
    void onEnable() override;
    void onUpdate() override;

private:
    void hitBreakables();

    double bornAt_ = 0;
    bool solidOff_ = false;
    bool pushOff_ = false;
};

}  // namespace sy
