/*
 * Shared drawing and contact helpers for the parts and machines; the gore level decides how worn
 * layers look and how much blood appears.
 */
#include "ragdoll/parts/PartWear.h"

#include "platform/core/Engine.h"
#include "platform/physics/Contact.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/services/DisplaySettings.h"

namespace sy::wear {

void showLayer(SpriteRenderer* sprite, float value) {
    // Replaces the whole colour, so any tint the sprite had is lost.
    if (sprite) sprite->color = Color{1, 1, 1, wornLayerLook(value, goreLevel())};
}

void showLayer(const std::vector<Ref<SpriteRenderer>>& sprites, float value) {
    for (auto& s : sprites) showLayer(s.get(), value);
}

SpriteRenderer* innerLayerOf(const SceneObject& part) {
    // May give null, which showLayer accepts.
    SceneObject* first = part.child(0);
    return first ? first->get<SpriteRenderer>() : nullptr;
}

void splashAt(const SceneObject* splash, const Contact& contact) {
    if (!splash) return;
    for (const Vec2& p : contact.points) instantiate(*splash, Vec3{p.x, p.y, 0}, Quat{1, 0, 0, 0});
}

void bleedAt(const SceneObject* blood, const Contact& contact) {
    switch (goreLevel()) {
        case Gore::Off: return;
        case Gore::Reduced:
            // A contact with three points gets one splash here and three under Gore::On.
            if (blood && !contact.points.empty())
                instantiate(*blood, Vec3{contact.points[0].x, contact.points[0].y, 0}, Quat{1, 0, 0, 0});
            return;
        case Gore::On: splashAt(blood, contact); return;
    }
}

// Callers read contact.object unchecked after this returns true, so the null test must stay.
bool hurts(const Contact& contact) { return contact.object && contact.object->compareTag("Enemy"); }

}  // namespace sy::wear
