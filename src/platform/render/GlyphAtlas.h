// Internal to the render module: text through SDL2_ttf. Glyphs are rasterised on first use into
// one RGBA atlas texture (white glyphs with coverage in alpha, tinted per vertex), which also
// keeps a white block so plain-colour geometry can share the atlas and its batches. The atlas
// lives on the CPU like every texture, so text is laid out identically headless.
//
// Fonts: DejaVu Sans (regular and bold): an installed game's own copy in share/stickyard/fonts,
// else /usr/share/fonts/truetype/dejavu (fonts-dejavu-core).
// A missing font file is logged once; text then lays out as nothing.
#pragma once

#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/RenderQueue.h"
#include "platform/render/Texture.h"

namespace sy {

// One glyph quad of laid-out text, in drawing units relative to the block's bottom-left corner.
struct GlyphQuad {
    Rect box;      // bottom-left origin, y up
    Vec2 uv0, uv1; // top-left and bottom-right in the atlas
};

struct TextLayoutResult {
    std::vector<GlyphQuad> quads;
    Vec2 size{0, 0};  // the block's width and height in drawing units
};

class GlyphAtlas {
public:
    static GlyphAtlas& instance();

    const Texture& texture() const { return *texture_; }
    Vec2 whiteUv() const;

    // Lays out UTF-8 text for a style whose size maps to `pixelScale` pixels per drawing unit
    // (glyphs are rasterised at that pixel size, then scaled back to drawing units).
    void layout(std::string_view utf8, const TextStyle& style, float pixelScale, TextLayoutResult& out);
    Vec2 measure(std::string_view utf8, const TextStyle& style, float pixelScale);

    // Called at the start of each frame: a full atlas grows (or starts over) here.
    void beginFrame();
    // Drops every glyph (they are rasterised again on use); for tests.
    void clear();
    bool fontsAvailable();

private:
    struct Glyph {
        Vec2 uv0, uv1;
        float offsetX = 0;   // from the pen position to the picture's left, pixels
        float offsetTop = 0; // from the line's top to the picture's top, pixels
        float width = 0, height = 0;
        float advance = 0;
    };
    struct Face {
        void* font = nullptr;  // TTF_Font*
        int pixelSize = 0;
        float lineSkip = 0;
        float ascent = 0;
    };

    GlyphAtlas();
    Face* face(FontStyle style, int pixelSize);
    const Glyph* glyph(Face& face, int faceIndex, std::uint32_t codepoint);
    bool place(int w, int h, int& x, int& y);
    void grow();

    TexturePtr texture_;
    int shelfX_ = 0, shelfY_ = 0, shelfH_ = 0;
    std::vector<Face> faces_;  // index = style * 256 + pixelSize (opened lazily)
    std::unordered_map<std::uint64_t, Glyph> glyphs_;
    bool ttfReady_ = false;
    bool ttfFailed_ = false;
    bool clearPending_ = false;
    bool growPending_ = false;
};

// Decodes one UTF-8 code point at `i` (advancing it); malformed bytes give U+FFFD.
std::uint32_t nextCodepoint(std::string_view s, size_t& i);

}  // namespace sy
