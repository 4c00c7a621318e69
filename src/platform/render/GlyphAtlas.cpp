#include "platform/render/GlyphAtlas.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

#include "platform/core/Log.h"
#include "platform/services/InstallPaths.h"

namespace sy {
namespace {

constexpr const char* kFontNames[] = {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf"};

// An installed game carries its fonts in <prefix>/share/stickyard/fonts; a build uses the
// system's copy.
std::string fontFile(int style) {
    if (const auto share = installedDataFolder()) {
        std::error_code ec;
        const std::filesystem::path own = *share / "fonts" / kFontNames[style];
        if (std::filesystem::is_regular_file(own, ec)) return own.string();
    }
    return std::string("/usr/share/fonts/truetype/dejavu/") + kFontNames[style];
}
constexpr int kStartSize = 1024;
constexpr int kMaxSize = 4096;
constexpr int kWhite = 4;      // side of the white block at the atlas's top-left corner
constexpr int kPadding = 1;    // clear pixels between glyphs so linear filtering does not bleed
constexpr int kMaxPixelSize = 255;

Image freshAtlas(int w, int h) {
    Image img(w, h);
    for (int y = 0; y < kWhite; ++y)
        for (int x = 0; x < kWhite; ++x) std::memset(img.at(x, y), 255, 4);
    return img;
}

}  // namespace

std::uint32_t nextCodepoint(std::string_view s, size_t& i) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = byte(i++);
    if (c < 0x80) return c;
    int extra = 0;
    std::uint32_t cp = 0;
    if ((c & 0xE0) == 0xC0) extra = 1, cp = c & 0x1F;
    else if ((c & 0xF0) == 0xE0) extra = 2, cp = c & 0x0F;
    else if ((c & 0xF8) == 0xF0) extra = 3, cp = c & 0x07;
    else return 0xFFFD;
    for (int k = 0; k < extra; ++k) {
        if (i >= s.size() || (byte(i) & 0xC0) != 0x80) return 0xFFFD;
        cp = (cp << 6) | (byte(i++) & 0x3F);
    }
    return cp > 0x10FFFF ? 0xFFFD : cp;
}

GlyphAtlas& GlyphAtlas::instance() {
    // Never destroyed: TTF fonts must not be closed after SDL_ttf may have shut down at exit.
    static auto* atlas = new GlyphAtlas();
    return *atlas;
}

GlyphAtlas::GlyphAtlas() : texture_(Texture::create(freshAtlas(kStartSize, kStartSize))) {
    faces_.resize(2 * (kMaxPixelSize + 1));
    shelfX_ = kWhite + kPadding;
}

Vec2 GlyphAtlas::whiteUv() const {
    return {float(kWhite) * 0.5f / float(texture_->width()), float(kWhite) * 0.5f / float(texture_->height())};
}

bool GlyphAtlas::fontsAvailable() {
    if (!ttfReady_ && !ttfFailed_) {
        if (TTF_WasInit() == 0 && TTF_Init() != 0) {
            log::error("Text: SDL_ttf would not start: ", TTF_GetError());
            ttfFailed_ = true;
        } else {
            ttfReady_ = true;
        }
    }
    return ttfReady_;
}

GlyphAtlas::Face* GlyphAtlas::face(FontStyle style, int pixelSize) {
    if (!fontsAvailable()) return nullptr;
    const int s = style == FontStyle::Bold ? 1 : 0;
    Face& f = faces_[size_t(s * (kMaxPixelSize + 1) + pixelSize)];
    if (!f.font) {
        const std::string file = fontFile(s);
        TTF_Font* font = TTF_OpenFont(file.c_str(), pixelSize);
        if (!font) {
            static bool logged[2] = {false, false};
            if (!logged[s]) log::error("Text: cannot open font ", file, ": ", TTF_GetError(),
                                       " (install fonts-dejavu-core)");
            logged[s] = true;
            return nullptr;
        }
        f.font = font;
        f.pixelSize = pixelSize;
        f.lineSkip = float(TTF_FontLineSkip(font));
        f.ascent = float(TTF_FontAscent(font));
    }
    return &f;
}

bool GlyphAtlas::place(int w, int h, int& x, int& y) {
    const int W = texture_->width(), H = texture_->height();
    if (w + kPadding > W) return false;
    if (shelfX_ + w + kPadding > W) {  // next shelf
        shelfY_ += shelfH_ + kPadding;
        shelfX_ = 0;
        shelfH_ = 0;
    }
    if (shelfY_ == 0 && shelfX_ < kWhite + kPadding) shelfX_ = kWhite + kPadding;
    if (shelfY_ + h + kPadding > H) return false;
    x = shelfX_;
    y = shelfY_;
    shelfX_ += w + kPadding;
    shelfH_ = std::max(shelfH_, h);
    return true;
}

void GlyphAtlas::beginFrame() {
    if (clearPending_) clear();
    else if (growPending_) grow();
    clearPending_ = growPending_ = false;
}

void GlyphAtlas::grow() {
    const Image& old = texture_->image();
    // Doubling the height keeps every glyph's pixel position; their v coordinates are
    // recomputed from pixel positions at each layout (growing happens between frames only).
    Image bigger = freshAtlas(old.width, old.height * 2);
    std::memcpy(bigger.pixels.data(), old.pixels.data(), old.pixels.size());
    texture_->update(std::move(bigger));
}

void GlyphAtlas::clear() {
    glyphs_.clear();
    texture_->update(freshAtlas(kStartSize, kStartSize));
    shelfX_ = kWhite + kPadding;
    shelfY_ = 0;
    shelfH_ = 0;
}

const GlyphAtlas::Glyph* GlyphAtlas::glyph(Face& f, int faceIndex, std::uint32_t cp) {
    const std::uint64_t key = (std::uint64_t(faceIndex) << 32) | cp;
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return &it->second;

    auto* font = static_cast<TTF_Font*>(f.font);
    Glyph g;
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    if (TTF_GlyphMetrics32(font, cp, &minx, &maxx, &miny, &maxy, &advance) != 0) {
        cp = 0xFFFD;  // not in the font: draw the replacement character
        TTF_GlyphMetrics32(font, cp, &minx, &maxx, &miny, &maxy, &advance);
    }
    g.advance = float(advance);
    SDL_Surface* raw = TTF_RenderGlyph32_Blended(font, cp, SDL_Color{255, 255, 255, 255});
    SDL_Surface* s = raw ? SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    if (raw) SDL_FreeSurface(raw);
    if (s) {
        // Trim the picture to its visible pixels.
        int x0 = s->w, y0 = s->h, x1 = -1, y1 = -1;
        for (int y = 0; y < s->h; ++y) {
            const auto* row = static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch;
            for (int x = 0; x < s->w; ++x)
                if (row[4 * x + 3]) x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
        }
        if (x1 >= x0) {
            const int w = x1 - x0 + 1, h = y1 - y0 + 1;
            int px = 0, py = 0;
            if (!place(w, h, px, py)) {
                // No room: the atlas grows (or, at its largest, starts over) at the start of the
                // next frame, so the texture coordinates of glyphs already queued this frame stay
                // right. Until then this glyph keeps its advance and shows no picture.
                (texture_->height() < kMaxSize ? growPending_ : clearPending_) = true;
                SDL_FreeSurface(s);
                static Glyph pending;
                pending = g;
                return &pending;
            }
            Image& img = texture_->editImage();
            for (int y = 0; y < h; ++y) {
                const auto* src = static_cast<const std::uint8_t*>(s->pixels) + (y0 + y) * s->pitch + 4 * x0;
                for (int x = 0; x < w; ++x) {
                    std::uint8_t* d = img.at(px + x, py + y);
                    d[0] = d[1] = d[2] = 255;
                    d[3] = src[4 * x + 3];
                }
            }
            texture_->markChanged();
            // SDL_ttf starts a one-glyph picture at the glyph's left edge when that lies left
            // of the pen, else at the pen; its top is the line's top.
            g.offsetX = float(std::min(0, minx) + x0);
            g.offsetTop = float(y0);
            g.width = float(w);
            g.height = float(h);
            g.uv0 = {float(px), float(py)};  // pixels; normalised at layout time
            g.uv1 = {float(px + w), float(py + h)};
        }
        SDL_FreeSurface(s);
    }
    return &glyphs_.emplace(key, g).first->second;
}

void GlyphAtlas::layout(std::string_view text, const TextStyle& style, float pixelScale, TextLayoutResult& out) {
    out.quads.clear();
    out.size = {0, 0};
    if (text.empty() || !(style.size > 0) || !(pixelScale > 0)) return;
    const int px = std::clamp(int(std::lround(style.size * pixelScale)), 4, kMaxPixelSize);
    Face* f = face(style.font, px);
    if (!f) return;
    const int faceIndex = (style.font == FontStyle::Bold ? 1 : 0) * (kMaxPixelSize + 1) + px;
    auto* font = static_cast<TTF_Font*>(f->font);
    const float k = style.size / float(px);  // drawing units per glyph pixel
    const float wrap = style.wrapWidth > 0 ? style.wrapWidth / k : 0;

    // Pass 1: glyphs per line in glyph pixels, pen positions relative to the line start.
    struct Placed {
        const Glyph* g;
        float pen;
    };
    std::vector<std::vector<Placed>> lines(1);
    std::vector<float> widths(1, 0.0f);
    float pen = 0;
    std::uint32_t prev = 0;
    size_t lastSpace = SIZE_MAX;  // index in the current line of the last space, for wrapping
    for (size_t i = 0; i < text.size();) {
        const std::uint32_t cp = nextCodepoint(text, i);
        if (cp == '\n') {
            lines.emplace_back();
            widths.push_back(0);
            pen = 0, prev = 0, lastSpace = SIZE_MAX;
            continue;
        }
        if (cp == '\r') continue;
        const Glyph* g = glyph(*f, faceIndex, cp);
        if (prev) pen += float(TTF_GetFontKerningSizeGlyphs32(font, prev, cp));
        auto& line = lines.back();
        if (wrap > 0 && cp != ' ' && pen + g->advance > wrap && lastSpace != SIZE_MAX) {
            // Move the word after the last space onto a new line.
            std::vector<Placed> moved(line.begin() + long(lastSpace) + 1, line.end());
            const float shift = moved.empty() ? pen : moved.front().pen;
            widths.back() = line[lastSpace].pen;
            line.resize(lastSpace);
            for (auto& m : moved) m.pen -= shift;
            pen -= shift;
            lines.push_back(std::move(moved));
            widths.push_back(0);
            lastSpace = SIZE_MAX;
        }
        if (cp == ' ') lastSpace = lines.back().size();
        lines.back().push_back({g, pen});
        pen += g->advance;
        widths.back() = pen;
        prev = cp;
    }

    const float lineStep = f->lineSkip * std::max(style.lineSpacing, 0.0f);
    float blockW = 0;
    for (float w : widths) blockW = std::max(blockW, w);
    const float blockH = f->lineSkip + lineStep * float(lines.size() - 1);
    const float alignK = style.align == TextAlign::Left ? 0.0f : style.align == TextAlign::Center ? 0.5f : 1.0f;
    const float invW = 1.0f / float(texture_->width()), invH = 1.0f / float(texture_->height());

    for (size_t li = 0; li < lines.size(); ++li) {
        const float lineTop = blockH - lineStep * float(li);
        const float x0 = (blockW - widths[li]) * alignK;
        for (const Placed& p : lines[li]) {
            const Glyph& g = *p.g;
            if (g.width <= 0) continue;
            GlyphQuad q;
            q.box = {(x0 + p.pen + g.offsetX) * k, (lineTop - g.offsetTop - g.height) * k, g.width * k, g.height * k};
            q.uv0 = {g.uv0.x * invW, g.uv0.y * invH};
            q.uv1 = {g.uv1.x * invW, g.uv1.y * invH};
            out.quads.push_back(q);
        }
    }
    out.size = {blockW * k, blockH * k};
}

Vec2 GlyphAtlas::measure(std::string_view text, const TextStyle& style, float pixelScale) {
    TextLayoutResult r;
    layout(text, style, pixelScale, r);
    return r.size;
}

}  // namespace sy
