// A TNT crate placed in a level. Whatever sets Explode (a spike, a blast, an arrow) makes it go
// off on its next frame; its blast blows enemy parts off and kills their enemies, sets other
// TNT off (a chain) and makes ticking bombs go off at once. An ally in the blast zeroes the
// weapon budget without setting GameOver.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace sy {

template <class>
class TypeBuilder;
class CircleCollider;
class PolygonCollider;
class PointEffector;

class TNTScript : public Behaviour {
public:
    Ref<PointEffector> thisPointEffecter;
    Ref<PolygonCollider> tntCollider;
    Ref<CircleCollider> explosionRadiusCollider;
    bool Explode = false;
    Ref<SceneObject> ExplosionEffect;
    Ref<CircleCollider> detectother;

    static void reflect(TypeBuilder<TNTScript>& t);

    void onUpdate() override;
    void onContactBegin(const Contact& contact) override;
    void onTriggerEnter(Collider& other) override;

private:
    bool exploded_ = false;
};

}  // namespace sy
