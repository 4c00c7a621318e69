#include "ragdoll/effects/CameraShake.h"

#include "platform/core/Engine.h"
#include "platform/core/Reflect.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "ragdoll/effects/BloodStain.h"
#include "platform/services/DisplaySettings.h"

namespace sy {

void CameraShake::reflect(TypeBuilder<CameraShake>& t) {
    t.field("amplitude", &CameraShake::amplitude);
    t.field("duration", &CameraShake::duration);
}

void CameraShake::onStart() {
    if (!cameraShakeOn()) return;
    Camera* cam = Camera::main();
    if (!cam) return;
    camera_.reset(&cam->object());
    left_ = duration;
}

// The offset is taken off again before a new one is put on, unless something else (a camera that
// follows the player) has placed the camera since: then its place stands and only the new offset
// goes on top.
void CameraShake::onLateUpdate() {
    SceneObject* cam = camera_.get();
    if (!cam || left_ <= 0) return;
    putBack();
    left_ -= time().deltaTime;
    if (left_ <= 0) return;
    const float strength = amplitude * left_ / duration;
    offset_ = {cosmeticRange(-strength, strength), cosmeticRange(-strength, strength), 0};
    cam->setPosition(cam->position() + offset_);
    placed_ = cam->position();
}

void CameraShake::onDisable() {
    putBack();
    left_ = 0;
}

void CameraShake::putBack() {
    SceneObject* cam = camera_.get();
    if (cam && cam->position() == placed_) cam->setPosition(cam->position() - offset_);
    offset_ = {0, 0, 0};
    placed_ = {0, 0, 0};
}

}  // namespace sy
