/*
 * Moves one enemy each frame in a fixed order: spin, then circling, then following. The shadow's
 * position is set last, so it replaces wherever circling had put the object.
 */
#include "finger/Enemy1.h"

#include "platform/core/Engine.h"
#include "platform/core/Reflect.h"

namespace sy {

void Enemy1::reflect(TypeBuilder<Enemy1>& t) {
    t.field("m_rotateSpeed", &Enemy1::m_rotateSpeed).field("m_direction", &Enemy1::m_direction);
    t.field("target", &Enemy1::target).field("entity", &Enemy1::entity);
    t.field("speedRotateAroundAnObject", &Enemy1::speedRotateAroundAnObject);
    t.field("rotatingAroundAnObject", &Enemy1::rotatingAroundAnObject).field("isShadow", &Enemy1::isShadow);
}

void Enemy1::onUpdate() {
    const float dt = time().deltaTime;
    SceneObject& o = object();
    // The default values give -1 * 180 * 1.2 = -216 degrees a second, or 3.6 degrees clockwise in
    // a frame of 1/60 second.
    o.rotate({0, 0, m_direction * 180 * dt * m_rotateSpeed});
    if (rotatingAroundAnObject)
        if (SceneObject* centre = target.get()) o.rotateAround(centre->position(), o.transformDirection({0, 0, 1}), dt * speedRotateAroundAnObject);
    if (isShadow)
        if (SceneObject* followed = entity.get()) o.setPosition(followed->position() + Vec3{kShadowX, kShadowY, 0});
}

}  // namespace sy
