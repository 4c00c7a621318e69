/*
 * Keeps the list of enabled renderers; each stores its own index there, so it can leave without a
 * search.
 */
#include "platform/render/Renderer.h"

namespace sy {
namespace {
std::vector<Renderer*>& liveList() {
    static std::vector<Renderer*> list;
    return list;
}
}  // namespace

void Material::setTextureOffset(std::string_view name, Vec2 offset) {
    if (name == "_MainTex") mainTextureOffset = offset;
}

Vec2 Material::textureOffset(std::string_view name) const {
    return name == "_MainTex" ? mainTextureOffset : Vec2{0, 0};
}

const std::vector<Renderer*>& Renderer::live() { return liveList(); }

void Renderer::onEnable() {
    if (liveIndex_ >= 0) return;
    liveIndex_ = int(liveList().size());
    liveList().push_back(this);
}

void Renderer::onDisable() {
    if (liveIndex_ < 0) return;
    // Swap-remove keeps this O(1); draw order comes from layers, not from this list.
    auto& l = liveList();
    // Removing A from A, B, C leaves C, B, with C now at index 0.
    Renderer* moved = l.back();
    l[size_t(liveIndex_)] = moved;
    moved->liveIndex_ = liveIndex_;
    l.pop_back();
    // Must follow the index update above, since moved is this renderer when it was last.
    liveIndex_ = -1;
}

// A renderer destroyed while still listed would leave a dangling pointer in the list.
Renderer::~Renderer() { onDisable(); }

}  // namespace sy
