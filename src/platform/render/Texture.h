// Textures: an RGBA picture that can be drawn. A texture holds its pixels on the CPU (sprites
// are rasterised into them at load, headless as well); a drawing backend uploads them the first
// time they are drawn and again after each change, so a texture made before any window exists,
// or in a headless run, is valid everywhere.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/geometry/Image.h"

namespace sy {

enum class TextureFilter { Linear, Nearest };

class Texture : public std::enable_shared_from_this<Texture> {
public:
    // A texture of the given picture (it must be valid(); an invalid one becomes 1 x 1 clear).
    static std::shared_ptr<Texture> create(Image image, TextureFilter filter = TextureFilter::Linear);
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;
    ~Texture();

    int width() const { return image_.width; }
    int height() const { return image_.height; }
    const Image& image() const { return image_; }
    TextureFilter filter() const { return filter_; }

    // Replaces the pixels (the size may change); backends upload again before the next draw.
    void update(Image image);
    // Edits the pixels in place; call markChanged() afterwards so backends upload again.
    Image& editImage() { return image_; }
    void markChanged() { ++version_; }

    // Unique per texture for the process's life (never reused), so backends can key caches.
    std::uint64_t id() const { return id_; }
    // Bumped by every change of the pixels.
    std::uint64_t version() const { return version_; }

private:
    Texture(Image image, TextureFilter filter);

    Image image_;
    TextureFilter filter_;
    std::uint64_t id_;
    std::uint64_t version_ = 1;
};

using TexturePtr = std::shared_ptr<Texture>;

}  // namespace sy
