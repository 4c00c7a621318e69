#include "ragdoll/parts/PartWear.h"

#include "platform/core/Engine.h"
#include "platform/physics/Contact.h"
#include "platform/render/SpriteRenderer.h"

namespace sy::wear {

void showLayer(SpriteRenderer* sprite, float value) {
    if (sprite) sprite->color = Color{1, 1, 1, value};
}

void showLayer(const std::vector<Ref<SpriteRenderer>>& sprites, float value) {
    for (auto& s : sprites) showLayer(s.get(), value);
}

SpriteRenderer* innerLayerOf(const SceneObject& part) {
    SceneObject* first = part.child(0);
    return first ? first->get<SpriteRenderer>() : nullptr;
}

void splashAt(const SceneObject* splash, const Contact& contact) {
    if (!splash) return;
    for (const Vec2& p : contact.points) instantiate(*splash, Vec3{p.x, p.y, 0}, Quat{1, 0, 0, 0});
}

bool hurts(const Contact& contact) { return contact.object && contact.object->compareTag("Enemy"); }

}  // namespace sy::wear
