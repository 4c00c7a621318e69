/*
 * Turns contacts into recorded impacts: onContactBegin drops slow ones and those with the object's
 * own pieces, then impact stores the details and fires the event list.
 */
#include "platform/packages/SpriteImpact.h"

#include <glm/geometric.hpp>

#include "platform/core/Reflect.h"
#include "platform/core/SceneObject.h"
#include "platform/packages/FracturePiece.h"
#include "platform/physics/Contact.h"

namespace sy {

void SpriteImpact::reflect(TypeBuilder<SpriteImpact>& t) {
    t.field("minimumSpeed", &SpriteImpact::minimumSpeed);
    t.field("onImpact", &SpriteImpact::onImpact);
}

void SpriteImpact::onContactBegin(const Contact& c) {
    const float speed = glm::length(c.relativeVelocity);
    if (speed < minimumSpeed) return;
    if (c.object && isPieceOf(*c.object, object())) return;
    // A contact without points is placed at this object's position.
    const Vec2 point = c.points.empty() ? Vec2(object().position()) : c.points.front();
    impact(c.object, point, speed);
}

void SpriteImpact::impact(SceneObject* by, Vec2 worldPoint, float speed) {
    lastImpactor_.reset(by);
    lastPoint_ = worldPoint;
    lastSpeed_ = speed;
    ++impacts_;
    // Fired last, so handlers already read the new impactor, point, speed and count.
    onImpact.invoke();
}

}  // namespace sy
