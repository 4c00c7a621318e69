#include "platform/render/TextureCache.h"

#include <algorithm>
#include <vector>

namespace sy {
namespace {
std::vector<TextureCache*>& caches() {
    // Never destroyed: textures held by other statics may die after this list would have.
    static auto* list = new std::vector<TextureCache*>;
    return *list;
}
}  // namespace

TextureCache::TextureCache() { caches().push_back(this); }

TextureCache::~TextureCache() {
    auto& list = caches();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

void TextureCache::forgetEverywhere(std::uint64_t textureId) {
    for (TextureCache* c : caches()) c->forget(textureId);
}

}  // namespace sy
