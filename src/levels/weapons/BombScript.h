// The thrown bomb: a timed grenade that shows its countdown, sticks to the first live enemy
// part it touches and goes off when its fuse is down to 1 (so DelayTime − 1 seconds after the
// throw). While it ticks it is in the level controller's bomb list, which keeps the attempt
// alive; it leaves the list when it goes, and also when it is switched off before going off
// (riding on an enemy that fades out), so a level never waits for a bomb that cannot explode.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace sy {

template <class>
class TypeBuilder;
class CircleCollider;
class PointEffector;
class RigidBody;
class TextMesh;

class BombScript : public Behaviour {
public:
    Ref<PointEffector> thisPointEffecter;
    Ref<CircleCollider> tntCollider;              // the solid ball
    Ref<CircleCollider> explosionRadiusCollider;  // the effector's reach
    bool Explode = false;                         // read by nothing
    Ref<SceneObject> ExplosionEffect;
    Ref<CircleCollider> detectother;              // reports what is inside the blast
    float t = 0;                                  // not used
    float DelayTime = 3;                          // fuse: seconds left
    Ref<TextMesh> TimeText;
    Ref<RigidBody> thisRigidBody;
    bool isCollided = false;                      // stuck to an enemy part

    static void reflect(TypeBuilder<BombScript>& t);

    void onEnable() override;
    void onUpdate() override;
    void onDisable() override;
    void onContactBegin(const Contact& contact) override;
    void onTriggerEnter(Collider& other) override;

    bool exploding() const { return exploded_; }

private:
    bool exploded_ = false;  // the explosion step's one-off work is done
};

}  // namespace sy
