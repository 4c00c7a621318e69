#include "finger/StarScript.h"

#include "platform/core/Engine.h"
#include "platform/core/Reflect.h"
#include "platform/physics/RigidBody.h"
#include "platform/services/Random.h"

namespace sy {

void StarScript::reflect(TypeBuilder<StarScript>&) {}

void StarScript::onCreate() { rg2D.reset(object().get<RigidBody>()); }

void StarScript::onStart() {
    m_originalPos = object().localPosition();
    started_ = true;
}

void StarScript::onEnable() {
    // The draws come in this order (vertical, horizontal, side) so a seeded run repeats them.
    const float vertical = random().range(3.0f, 5.0f);
    float horizontal = random().range(0.3f, 0.65f);
    if (!(random().value() > 0.5f)) horizontal = -horizontal;
    if (RigidBody* body = rg2D.get()) body->setVelocity({horizontal, vertical});
    object().setEulerAngles({0, 0, random().range(0.0f, 360.0f)});
}

void StarScript::onUpdate() { object().rotate({0, 0, 180 * time().deltaTime}); }

void StarScript::onDisable() {
    // Before the first frame the start position is not known yet; the star is still there.
    if (started_) object().setLocalPosition(m_originalPos);
}

}  // namespace sy
