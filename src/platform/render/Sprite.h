// Sprites: a picture plus how it sits in the world (pixels per unit, pivot). Sprites are assets
// of kind "sprite", loaded by id from assets/sprites/<id>.json (shapes rasterised once at load)
// or assets/sprites/<id>.png. Their pixels stay readable on the CPU (image()), headless too, so
// the outline collider and the fracture code can work from them.
//
// Shape files (sizes and widths in world units, colours "#rrggbb" or "#rrggbbaa"):
//
//   { "shape": "circle", "size": [0.7, 0.7], "fill": "#ffffff",
//     "outline": {"color": "#1b1b1f", "width": 0.06},
//     "pivot": [0.5, 0.5], "pixelsPerUnit": 100 }
//
//   shape     "circle" (an ellipse filling size), "capsule" (round ends on the longer side),
//             "roundedBox" (with "radius", default 0), "polygon" (with "points": [[x, y], ...]
//             relative to the centre of the size box, in world units).
//   size      the outer size, outline included; the picture is size * pixelsPerUnit pixels.
//   shapes    instead of one shape: a list of shapes drawn in order over each other, each with
//             its own "shape", "size", "fill", "outline" and "center" (offset of its centre from
//             the picture's centre); the top-level "size" is then the picture's size.
//   pivot     normalised, from the bottom-left (0.5, 0.5 is the centre). Default centre.
//   pixelsPerUnit  default 100.
//   A file may instead name a picture: { "image": "parts/head.png", "pivot": ..., ... }.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/core/Math.h"
#include "platform/geometry/PixelMapping.h"
#include "platform/render/Texture.h"

namespace sy {

class Assets;

struct Sprite {
    static constexpr const char* assetKind = "sprite";

    std::string id;
    TexturePtr texture;        // never null for a loaded sprite
    PixelMapping mapping;      // pivot and pixels per unit

    const Image& image() const { return texture->image(); }
    int pixelWidth() const { return texture->width(); }
    int pixelHeight() const { return texture->height(); }
    // Size in world units at scale 1.
    Vec2 size() const {
        return {float(pixelWidth()) / mapping.pixelsPerUnit, float(pixelHeight()) / mapping.pixelsPerUnit};
    }
    // The picture's corners relative to the pivot, in world units: bottom-left and top-right.
    Vec2 localMin() const { return -mapping.pivot * size(); }
    Vec2 localMax() const { return (Vec2{1, 1} - mapping.pivot) * size(); }

    // A sprite of a picture made in code.
    static std::shared_ptr<Sprite> fromImage(std::string id, Image image, PixelMapping mapping = {});
};

// Parses a shape description (the JSON text of a sprite file) and rasterises it. `source` names
// the file in error messages. Returns nullptr and sets `error` on a malformed description.
std::shared_ptr<Sprite> spriteFromJson(const std::string& id, const std::string& jsonText,
                                       const std::filesystem::path& source, std::string& error);
// Reads a PNG (or any picture stb_image reads) into an RGBA image; false with `error` set.
bool loadPicture(const std::filesystem::path& file, Image& out, std::string& error);
// Writes an RGBA image as a PNG; false with `error` set.
bool savePng(const std::filesystem::path& file, const Image& image, std::string& error);

// Registers the "sprite" kind with the asset registry: id "a/b" loads sprites/a/b.json, else
// sprites/a/b.png (pivot centre, 100 pixels per unit).
void registerSpriteAssets(Assets& assets);

}  // namespace sy
