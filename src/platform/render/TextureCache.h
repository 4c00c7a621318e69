// Internal to the render module: the per-backend caches of uploaded textures register here so a
// texture that dies is dropped from every cache at once (its id is never reused).
#pragma once

#include <cstdint>

namespace sy {

class TextureCache {
public:
    TextureCache();
    virtual ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // Frees whatever the cache holds for the texture with this id.
    virtual void forget(std::uint64_t textureId) = 0;
    static void forgetEverywhere(std::uint64_t textureId);
};

}  // namespace sy
