/*
 * Keeps the enabled rigs listed in order of enabling and lets the last one that is not dying drive
 * the main camera. In its late update each rig asks active(), and only the winner goes on to
 * apply, which moves the rig first and then hands its position to the camera. snap skips that
 * check.
 */
#include "platform/render/VirtualCamera.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Reflect.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"

namespace sy {
namespace {
std::vector<VirtualCamera*>& liveRigs() {
    static std::vector<VirtualCamera*> list;
    return list;
}
void unlist(VirtualCamera* v) {
    auto& l = liveRigs();
    l.erase(std::remove(l.begin(), l.end(), v), l.end());
}
}  // namespace

void VirtualCamera::reflect(TypeBuilder<VirtualCamera>& t) {
    t.field("Follow", &VirtualCamera::Follow);
    t.field("orthographicSize", &VirtualCamera::orthographicSize);
    t.field("damping", &VirtualCamera::damping);
    t.field("offset", &VirtualCamera::offset);
}

// The list holds raw pointers, so a rig must leave it before its memory goes.
VirtualCamera::~VirtualCamera() { unlist(this); }

void VirtualCamera::onEnable() {
    // Unlisting first moves a rig enabled again to the end without a duplicate.
    unlist(this);
    liveRigs().push_back(this);
}

void VirtualCamera::onDisable() { unlist(this); }

VirtualCamera* VirtualCamera::active() {
    auto& l = liveRigs();
    for (auto it = l.rbegin(); it != l.rend(); ++it)
        if (!(*it)->dying()) return *it;
    return nullptr;
}

void VirtualCamera::onLateUpdate() {
    if (active() == this) apply(time().deltaTime);
}

void VirtualCamera::snap() { apply(-1); }

void VirtualCamera::apply(float dt) {
    SceneObject& rig = object();
    Vec3 pos = rig.position();
    if (SceneObject* target = Follow.get()) {
        const Vec3 t = target->position();
        const Vec2 goal{t.x + offset.x, t.y + offset.y};
        // Exponential smoothing: the same feel at any frame rate; dt < 0 snaps.
        const float k = (dt < 0 || damping <= 0) ? 1.0f : 1.0f - std::exp(-std::max(dt, 0.0f) / damping);
        // With damping 0.25 and dt 0.05, k is about 0.18: a gap of 10 closes by 1.8.
        pos.x += (goal.x - pos.x) * k;
        pos.y += (goal.y - pos.y) * k;
        rig.setPosition(pos);
    }
    Camera* cam = Camera::main();
    if (!cam) return;
    SceneObject& camObject = cam->object();
    // A rig on the camera's own object has already moved it; another camera object keeps its own
    // z.
    if (&camObject != &rig) {
        const Vec3 c = camObject.position();
        camObject.setPosition({pos.x, pos.y, c.z});
    }
    cam->orthographicSize = orthographicSize;
}

}  // namespace sy
