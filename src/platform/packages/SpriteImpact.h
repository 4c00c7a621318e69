// The destructible-sprite package's impact component: every solid contact that begins on its
// object (fast enough, if a minimum speed is set) is an impact, except one with a piece that
// broke off this object. It records the object that
// caused it and where, then calls the operations bound to its `onImpact` event list (a
// building's damage handler, for one), all within the contact dispatch after the physics step.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/EventList.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace sy {

template <class>
class TypeBuilder;

class SpriteImpact : public Behaviour {
public:
    // Contacts whose relative speed (world units per second) is below this are not impacts;
    // 0 counts every contact that begins.
    float minimumSpeed = 0;
    EventList onImpact;

    static void reflect(TypeBuilder<SpriteImpact>& t);

    void onContactBegin(const Contact& contact) override;

    // The object whose collider caused the latest impact; empty before the first one and once
    // that object is destroyed.
    SceneObject* lastImpactor() const { return lastImpactor_.get(); }
    // World point and relative speed of the latest impact.
    Vec2 lastImpactPoint() const { return lastPoint_; }
    float lastImpactSpeed() const { return lastSpeed_; }
    bool hasImpact() const { return impacts_ > 0; }
    int impactCount() const { return impacts_; }

    // Records an impact as a contact would (scripted hits, tests) and fires onImpact.
    void impact(SceneObject* by, Vec2 worldPoint, float speed);

private:
    Ref<SceneObject> lastImpactor_;
    Vec2 lastPoint_{0, 0};
    float lastSpeed_ = 0;
    int impacts_ = 0;
};

}  // namespace sy
