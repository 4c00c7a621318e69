// A plain RGBA picture in memory: what sprites are rasterised into, what the outline tracer reads
// and what the fracture code cuts up. Kept to a bare struct so every layer can share it.
//
// Pixels are 8 bits each of red, green, blue and alpha (straight alpha, not premultiplied), stored
// row by row with row 0 at the TOP of the picture: pixel (x, y) starts at byte 4 * (y * width + x).
// World space is y up, so code that maps pixels to the world flips y (see PixelMapping.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace sy {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // 4 * width * height bytes, RGBA, row 0 at the top

    Image() = default;
    // A fully transparent picture; a negative size counts as 0.
    Image(int w, int h)
        : width(w > 0 ? w : 0), height(h > 0 ? h : 0),
          pixels(std::size_t(4) * std::size_t(width) * std::size_t(height), 0) {}

    // True when both sides are positive and the buffer holds exactly 4 * width * height bytes.
    bool valid() const {
        return width > 0 && height > 0 &&
               pixels.size() == std::size_t(4) * std::size_t(width) * std::size_t(height);
    }

    // The four bytes of pixel (x, y); x in [0, width), y in [0, height) from the top.
    std::uint8_t* at(int x, int y) { return pixels.data() + offset(x, y); }
    const std::uint8_t* at(int x, int y) const { return pixels.data() + offset(x, y); }
    std::uint8_t alpha(int x, int y) const { return pixels[offset(x, y) + 3]; }

private:
    std::size_t offset(int x, int y) const {
        return std::size_t(4) * (std::size_t(y) * std::size_t(width) + std::size_t(x));
    }
};

}  // namespace sy
