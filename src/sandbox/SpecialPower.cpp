/*
 * Runs a body's power as four independent effects, each behind its own flag, so one call can do
 * several of them or none. Both object effects work on the same Power reference.
 */
#include "sandbox/SpecialPower.h"

#include "platform/core/Engine.h"
#include "platform/core/Reflect.h"
#include "platform/render/animation/Animator.h"

namespace sy {

void SpecialPower::reflect(TypeBuilder<SpecialPower>& t) {
    t.field("IsInstantiate", &SpecialPower::IsInstantiate);
    t.field("IsAnimate", &SpecialPower::IsAnimate);
    t.field("IsOn", &SpecialPower::IsOn);
    t.field("IsEvent", &SpecialPower::IsEvent);
    t.field("Power", &SpecialPower::Power);
    t.field("AttackAnimtion", &SpecialPower::AttackAnimtion);
    t.field("powerEvent", &SpecialPower::powerEvent);
    t.field("PowerReloadTime", &SpecialPower::PowerReloadTime);
    t.op("Fire", &SpecialPower::Fire);
}

void SpecialPower::Fire() {
    SceneObject* power = Power.get();
    // A template is a blueprint: switching it on would wake a tree that belongs to no scene.
    if (IsOn && power && !power->isDormant()) power->setActive(true);
    // This runs after the switch-on above, so with both flags set an object that is not dormant is
    // already active when it is cloned. An empty Power skips both effects.
    if (IsInstantiate && power) instantiate(*power, Vec3{0, 0, 0}, Quat{1, 0, 0, 0});
    if (IsAnimate)
        if (Animator* anim = object().get<Animator>()) anim->play(AttackAnimtion);
    if (IsEvent) powerEvent.invoke();
}

}  // namespace sy
