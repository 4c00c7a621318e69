/*
 * Gives each texture its own id, counts pixel replacements, and has the caches drop the id on
 * destruction.
 */
#include "platform/render/Texture.h"

#include <atomic>

#include "platform/render/TextureCache.h"

namespace sy {
namespace {
std::atomic<std::uint64_t> gNextId{1};
}

std::shared_ptr<Texture> Texture::create(Image image, TextureFilter filter) {
    return std::shared_ptr<Texture>(new Texture(std::move(image), filter));
}

Texture::Texture(Image image, TextureFilter filter) : filter_(filter), id_(gNextId++) {
    update(std::move(image));
}

Texture::~Texture() { TextureCache::forgetEverywhere(id_); }

void Texture::update(Image image) {
    image_ = image.valid() ? std::move(image) : Image(1, 1);
    // The constructor comes through here too, so a new texture starts at version 2.
    ++version_;
}

}  // namespace sy
