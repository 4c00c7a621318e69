/*
 * Registers one operation by name that deactivates the whole object, not just this behaviour.
 */
#include "ragdoll/balance/AnimationEvent.h"

#include "platform/core/Reflect.h"

namespace sy {

void AnimationEvent::reflect(TypeBuilder<AnimationEvent>& t) { t.op("AnimtionOff", &AnimationEvent::AnimtionOff); }

void AnimationEvent::AnimtionOff() { object().setActive(false); }

}  // namespace sy
